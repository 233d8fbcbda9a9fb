// This machine's model on Windows: GetLogicalProcessorInformationEx (Windows 7), else
// GetLogicalProcessorInformation (XP SP3), else the affinity masks alone. Both are looked
// up at run time, so that the program still starts where they are missing. Processor
// numbers are group × mask bits + bit; the allowed ones are the process's mask.
#include "engine/machine/ThisMachineTopology.h"

#include <windows.h>

#include <algorithm>
#include <map>

namespace {

const int kMaskBits = static_cast<int>(sizeof(KAFFINITY) * 8);

typedef BOOL(WINAPI* GetInfoExFn)(LOGICAL_PROCESSOR_RELATIONSHIP,
                                  PSYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, PDWORD);
typedef BOOL(WINAPI* GetInfoFn)(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION, PDWORD);

template <typename Function>
Function Kernel32(const char* name)
{
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(kernel, name)))
                  : nullptr;
}

std::vector<int> Numbers(KAFFINITY mask, int group)
{
    std::vector<int> numbers;
    for (int bit = 0; bit < kMaskBits; ++bit)
        if (mask & (KAFFINITY(1) << bit))
            numbers.push_back(group * kMaskBits + bit);
    return numbers;
}

std::vector<int> Numbers(const GROUP_AFFINITY* masks, int count)
{
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        const std::vector<int> group = Numbers(masks[i].Mask, masks[i].Group);
        numbers.insert(numbers.end(), group.begin(), group.end());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

CacheKind KindOf(PROCESSOR_CACHE_TYPE type)
{
    return type == CacheData ? CacheKind::Data
         : type == CacheInstruction ? CacheKind::Instruction
                                    : CacheKind::Unified;
}

bool ReadEx(MachineTopology& machine)
{
    const GetInfoExFn getInfo = Kernel32<GetInfoExFn>("GetLogicalProcessorInformationEx");
    DWORD bytes = 0;
    if (!getInfo || getInfo(RelationAll, nullptr, &bytes) || bytes == 0)
        return false;
    std::vector<unsigned char> buffer(bytes);
    auto* first = reinterpret_cast<PSYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX>(buffer.data());
    if (!getInfo(RelationAll, first, &bytes))
        return false;
    std::map<int, std::vector<int>> byEfficiency;
    for (DWORD offset = 0; offset + sizeof(DWORD) * 2 <= bytes;) {
        const auto* item =
            reinterpret_cast<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*>(buffer.data() + offset);
        if (item->Size == 0)
            break;
        offset += item->Size;
        switch (item->Relationship) {
        case RelationProcessorCore: {
            // The byte after Flags is EfficiencyClass on Windows 10 and later, 0 before.
            const std::vector<int> processors =
                Numbers(item->Processor.GroupMask, item->Processor.GroupCount);
            machine.cores.push_back({machine.packages > 0 ? machine.packages - 1 : 0, processors});
            std::vector<int>& kind = byEfficiency[item->Processor.Reserved[0]];
            kind.insert(kind.end(), processors.begin(), processors.end());
            break;
        }
        case RelationProcessorPackage:
            ++machine.packages;  // the cores of a package follow it
            break;
        case RelationCache:
            machine.caches.push_back({item->Cache.Level, KindOf(item->Cache.Type),
                                      item->Cache.CacheSize, Numbers(&item->Cache.GroupMask, 1)});
            break;
        case RelationNumaNode:
            machine.nodes.push_back({static_cast<int>(item->NumaNode.NodeNumber),
                                     Numbers(&item->NumaNode.GroupMask, 1), 0});
            break;
        default:
            break;
        }
    }
    if (byEfficiency.size() > 1)
        for (auto& kind : byEfficiency) {
            std::sort(kind.second.begin(), kind.second.end());
            machine.kinds.push_back({kind.first, "", kind.second});
        }
    machine.source = "GetLogicalProcessorInformationEx";
    return true;
}

bool ReadPlain(MachineTopology& machine)
{
    const GetInfoFn getInfo = Kernel32<GetInfoFn>("GetLogicalProcessorInformation");
    DWORD bytes = 0;
    if (!getInfo || getInfo(nullptr, &bytes) || bytes == 0)
        return false;
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> items(
        bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
    if (!getInfo(items.data(), &bytes))
        return false;
    items.resize(bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    for (const SYSTEM_LOGICAL_PROCESSOR_INFORMATION& item : items) {
        const std::vector<int> processors = Numbers(item.ProcessorMask, 0);
        if (item.Relationship == RelationProcessorCore)
            machine.cores.push_back({0, processors});
        else if (item.Relationship == RelationProcessorPackage)
            ++machine.packages;
        else if (item.Relationship == RelationCache)
            machine.caches.push_back({item.Cache.Level, KindOf(item.Cache.Type), item.Cache.Size,
                                      processors});
        else if (item.Relationship == RelationNumaNode)
            machine.nodes.push_back({static_cast<int>(item.NumaNode.NodeNumber), processors, 0});
    }
    // The plain call names no package of a core: one package holds them all when only one is told.
    machine.source = "GetLogicalProcessorInformation";
    return true;
}

}  // namespace

MachineTopology ReadMachineTopology()
{
    MachineTopology machine;
    if (!ReadEx(machine)) {
        machine = MachineTopology();
        if (!ReadPlain(machine))
            machine = MachineTopology();
    }
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        machine.allowed = Numbers(process, 0);
        machine.processors = Numbers(system, 0);
    }
    if (machine.source.empty())
        machine.source = "GetProcessAffinityMask";
    return machine;
}
