// This machine's model on Windows: GetLogicalProcessorInformationEx (Windows 7), else
// GetLogicalProcessorInformation (XP SP3), else the affinity masks alone. Both are looked
// up at run time, so that the program still starts where they are missing. Processor
// numbers are group × mask bits + bit; the allowed ones are the process's mask.
#include "engine/machine/ThisMachineTopology.h"
#include "engine/machine/TopologyWindows.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <map>

namespace {

// Bits in one group's mask: 64 in a 64-bit program, 32 in a 32-bit one. Processor numbers depend
// on it: group 1, bit 3 is 67 in the first and 35 in the second.
const int kMaskBits = static_cast<int>(sizeof(KAFFINITY) * 8);

typedef BOOL(WINAPI* GetInfoExFn)(LOGICAL_PROCESSOR_RELATIONSHIP,
                                  PSYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, PDWORD);
typedef BOOL(WINAPI* GetInfoFn)(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION, PDWORD);

// Gives nullptr when the system lacks the function, which callers must test before the call.
// GetModuleHandleW adds no reference to the module, so there is nothing to release.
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

// Joins the masks of several groups. The sort keeps the numbers ascending whatever order the
// groups come in.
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

// Types other than data and instruction, trace caches among them, count as unified.
CacheKind KindOf(PROCESSOR_CACHE_TYPE type)
{
    return type == CacheData ? CacheKind::Data
         : type == CacheInstruction ? CacheKind::Instruction
                                    : CacheKind::Unified;
}

// Calls twice, first for the size and then for the records. On false 'machine' is left as it was.
bool ReadEx(MachineTopology& machine)
{
    const GetInfoExFn getInfo = Kernel32<GetInfoExFn>("GetLogicalProcessorInformationEx");
    DWORD bytes = 0;
    // With no buffer the call is expected to fail and to put the size needed in 'bytes'. Success
    // here, or a size of 0, means there is nothing to read.
    if (!getInfo || getInfo(RelationAll, nullptr, &bytes) || bytes == 0)
        return false;
    std::vector<unsigned char> buffer(bytes);
    if (!getInfo(RelationAll, reinterpret_cast<PSYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX>(buffer.data()),
                 &bytes))
        return false;
    machine = TopologyFromInformationEx(buffer.data(), bytes);
    return true;
}

bool ReadPlain(MachineTopology& machine)
{
    const GetInfoFn getInfo = Kernel32<GetInfoFn>("GetLogicalProcessorInformation");
    DWORD bytes = 0;
    if (!getInfo || getInfo(nullptr, &bytes) || bytes == 0)
        return false;
    // The division rounds down, so the one extra entry makes the buffer at least 'bytes' long
    // whatever the remainder. The call is still told only the size it asked for.
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> items(
        bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
    if (!getInfo(items.data(), &bytes))
        return false;
    machine = TopologyFromInformation(items.data(), bytes);
    return true;
}

}  // namespace

// Walks records of varying length in a plain byte buffer, and checks each length before reading
// the fields behind it. The allowed processors are not in these records; ReadMachineTopology adds
// them.
MachineTopology TopologyFromInformationEx(const unsigned char* records, size_t bytes)
{
    MachineTopology machine;
    std::map<int, std::vector<int>> byEfficiency;
    // The bytes ahead of the union, relationship and size, which every record has.
    const size_t head = offsetof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, Processor);
    // Each step moves on by the record's own Size. The check below demands at least 'head', so a
    // Size of 0 cannot keep the loop in place for ever.
    for (size_t offset = 0; offset + head <= bytes;) {
        const auto* item =
            reinterpret_cast<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*>(records + offset);
        // A record that claims more than the buffer holds ends the reading.
        if (item->Size < head || item->Size > bytes - offset)
            break;
        const size_t room = item->Size - head;  // the relationship's own bytes
        offset += item->Size;
        switch (item->Relationship) {
        case RelationProcessorCore: {
            const size_t fixed = offsetof(PROCESSOR_RELATIONSHIP, GroupMask);
            // Takes no more masks than the record has room for: a GroupCount of 5 in a record that
            // holds 2 masks reads 2, and a record too short for the fixed part reads none.
            const int groups = room < fixed ? 0
                             : std::min<int>(item->Processor.GroupCount,
                                             static_cast<int>((room - fixed) / sizeof(GROUP_AFFINITY)));
            const std::vector<int> processors = Numbers(item->Processor.GroupMask, groups);
            machine.cores.push_back({machine.packages > 0 ? machine.packages - 1 : 0, processors});
            // The byte after Flags is EfficiencyClass on Windows 10 and later, 0 before.
            std::vector<int>& kind = byEfficiency[item->Processor.Reserved[0]];
            kind.insert(kind.end(), processors.begin(), processors.end());
            break;
        }
        case RelationProcessorPackage:
            ++machine.packages;  // the cores of a package follow it
            break;
        case RelationCache:
            // A record too short for the whole structure is passed over, and the walk goes on with
            // the next.
            if (room >= sizeof(CACHE_RELATIONSHIP))
                machine.caches.push_back({item->Cache.Level, KindOf(item->Cache.Type),
                                          item->Cache.CacheSize, Numbers(&item->Cache.GroupMask, 1)});
            break;
        case RelationNumaNode:
            // The same check as for caches. The closing 0 is the node's memory, which this record
            // does not give.
            if (room >= sizeof(NUMA_NODE_RELATIONSHIP))
                machine.nodes.push_back({static_cast<int>(item->NumaNode.NodeNumber),
                                         Numbers(&item->NumaNode.GroupMask, 1), 0});
            break;
        default:
            break;
        }
    }
    // One efficiency class for all cores is no distinction, so kinds stay empty then. The map
    // yields the classes in ascending order, and the processors gathered core by core are sorted
    // here.
    if (byEfficiency.size() > 1)
        for (auto& kind : byEfficiency) {
            std::sort(kind.second.begin(), kind.second.end());
            machine.kinds.push_back({kind.first, "", kind.second});
        }
    machine.source = "GetLogicalProcessorInformationEx";
    return machine;
}

// The older entries all have one size, so they are read as an array; the division drops an
// incomplete entry at the end. They carry a bare mask without a group, hence group 0 for the
// numbers.
MachineTopology TopologyFromInformation(const void* entries, size_t bytes)
{
    MachineTopology machine;
    const auto* items = static_cast<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION*>(entries);
    const size_t count = bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION);
    for (size_t i = 0; i < count; ++i) {
        const SYSTEM_LOGICAL_PROCESSOR_INFORMATION& item = items[i];
        const std::vector<int> processors = Numbers(item.ProcessorMask, 0);
        if (item.Relationship == RelationProcessorCore)
            machine.cores.push_back({0, processors});  // the plain call names no core's package
        else if (item.Relationship == RelationProcessorPackage)
            ++machine.packages;
        else if (item.Relationship == RelationCache)
            machine.caches.push_back({item.Cache.Level, KindOf(item.Cache.Type), item.Cache.Size,
                                      processors});
        else if (item.Relationship == RelationNumaNode)
            machine.nodes.push_back({static_cast<int>(item.NumaNode.NodeNumber), processors, 0});
    }
    machine.source = "GetLogicalProcessorInformation";
    return machine;
}

MachineTopology ReadMachineTopology()
{
    MachineTopology machine;
    // The newer call goes first because it alone tells groups, each core's package and efficiency
    // classes; the plain one is asked only when it fails.
    if (!ReadEx(machine)) {
        machine = MachineTopology();
        if (!ReadPlain(machine))
            machine = MachineTopology();
    }
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // Neither reader fills the allowed list, so it comes from the process's mask whichever of them
    // succeeded. With group 0 the numbers are the bare mask bits, the same that PinToProcessor
    // shifts by.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        machine.allowed = Numbers(process, 0);
        machine.processors = Numbers(system, 0);
    }
    // Both readers name themselves, so an empty source means that both failed and the masks are
    // all the model has.
    if (machine.source.empty())
        machine.source = "GetProcessAffinityMask";
    return machine;
}
