// The caches per level from the machine's model (hwloc or Windows), with CPUID as the
// fallback; vendor, brand and MMX from the one CPUID reader.
#include "engine/machine/ProcessorInfo.h"

#include <algorithm>

#include "engine/machine/Cpuid.h"
#include "engine/machine/ThisMachineTopology.h"
#include "engine/machine/TopologyQuestions.h"

namespace {

// Leaf 4 (Intel) and 0x8000001D (AMD) describe one cache per subleaf, in the same layout.
std::vector<CacheLevelInfo> DeterministicCaches(unsigned leaf)
{
    std::vector<CacheLevelInfo> caches;
    // The bound ends the loop even if no subleaf reports type 0.
    for (unsigned subleaf = 0; subleaf < 16; ++subleaf) {
        CpuidRegisters r;
        if (!AskCpuidLeaf(leaf, subleaf, r))
            break;
        const unsigned type = r.eax & 0x1F;
        if (type == 0)
            break;  // no more caches
        // An unknown type is skipped and does not end the reading, since known caches may follow
        // it.
        if (type > 3)
            continue;
        // The registers hold each of these four values less one, hence the + 1. A cache of 8 ways,
        // 1 partition, 64-byte lines and 64 sets gives 8 * 1 * 64 * 64 = 32768 bytes, or 32 KB.
        // The product is taken in 64 bits.
        const uint64_t ways = (r.ebx >> 22) + 1;
        const uint64_t partitions = ((r.ebx >> 12) & 0x3FF) + 1;
        const uint64_t lineSize = (r.ebx & 0xFFF) + 1;
        const uint64_t sets = uint64_t(r.ecx) + 1;
        const uint64_t bytes = ways * partitions * lineSize * sets;
        const CacheKind kind = type == 1 ? CacheKind::Data
                             : type == 2 ? CacheKind::Instruction
                                         : CacheKind::Unified;
        // Bits 5 to 7 of EAX hold the cache level.
        caches.push_back({static_cast<int>((r.eax >> 5) & 7), kind,
                          static_cast<uint32_t>(bytes / 1024)});
    }
    return caches;
}

// AMD's older description: L1 data in 0x80000005, L2 and L3 in 0x80000006.
std::vector<CacheLevelInfo> AmdLegacyCaches()
{
    std::vector<CacheLevelInfo> caches;
    CpuidRegisters r;
    if (AskCpuidLeaf(0x80000005u, 0, r)) {
        // The top byte is the size in KB; 0 means no such cache and adds no entry. The L2 size
        // below is in KB too, in the upper 16 bits.
        if (r.ecx >> 24)
            caches.push_back({1, CacheKind::Data, r.ecx >> 24});
        if (r.edx >> 24)
            caches.push_back({1, CacheKind::Instruction, r.edx >> 24});
    }
    if (AskCpuidLeaf(0x80000006u, 0, r)) {
        if (r.ecx >> 16)
            caches.push_back({2, CacheKind::Unified, r.ecx >> 16});
        // L3 is counted in units of 512 KB: a field of 16 stands for 8192 KB.
        if (r.edx >> 18)
            caches.push_back({3, CacheKind::Unified, (r.edx >> 18) * 512});
    }
    return caches;
}

// Bit 22 of ECX announces that leaf 0x8000001D may be asked.
bool HasTopologyExtensions()
{
    CpuidRegisters r;
    return AskCpuidLeaf(0x80000001u, 0, r) && (r.ecx & (1u << 22)) != 0;
}

// Tries the detailed leaf of the vendor first. 'source' is written before it is known whether the
// leaf gave anything, so it is cleared at the end when nothing did.
std::vector<CacheLevelInfo> CachesFromCpuid(const std::string& vendor, std::string& source)
{
    std::vector<CacheLevelInfo> caches;
    const bool amd = vendor == "AuthenticAMD" || vendor == "HygonGenuine";
    if (amd && HasTopologyExtensions()) {
        caches = DeterministicCaches(0x8000001Du);
        source = "CPUID leaf 0x8000001D";
    }
    if (caches.empty() && !amd) {
        caches = DeterministicCaches(4);
        source = "CPUID leaf 4";
    }
    // Reached by AMD processors without the topology extensions, and also when leaf 0x8000001D
    // listed no cache.
    if (caches.empty() && amd) {
        caches = AmdLegacyCaches();
        source = "CPUID leaves 0x80000005/6";
    }
    if (caches.empty())
        source.clear();
    return caches;
}

}  // namespace

// Sizes are cut to whole KB; a cache below 1024 bytes, or of unknown size 0, would show as 0 KB
// and is dropped.
std::vector<CacheLevelInfo> CacheLevelsOf(const MachineTopology& topology)
{
    std::vector<CacheLevelInfo> caches;
    for (const CacheLevelSummary& level : SummariseCaches(topology))
        if (level.sizeBytes >= 1024)
            caches.push_back({level.level, level.kind, static_cast<uint32_t>(level.sizeBytes / 1024)});
    return caches;
}

ProcessorInfo DetectProcessor()
{
    ProcessorInfo info;
    info.vendor = CpuidVendor();
    info.brand = CpuidBrand();
    const MachineTopology& topology = ThisMachineTopology();
    // The model comes first and CPUID is asked only when the model yields no cache, so all entries
    // come from the one place that cacheSource names.
    info.caches = CacheLevelsOf(topology);
    if (!info.caches.empty())
        info.cacheSource = topology.source;
    else
        info.caches = CachesFromCpuid(info.vendor, info.cacheSource);
    // Compares the level alone. Being stable, it leaves data and instruction caches of one level
    // in the order the source gave them.
    std::stable_sort(info.caches.begin(), info.caches.end(),
                     [](const CacheLevelInfo& a, const CacheLevelInfo& b) {
                         return a.level < b.level;
                     });
    info.hasMmx = CpuHasMmx();
    return info;
}

const char* CacheKindName(CacheKind kind)
{
    switch (kind) {
    case CacheKind::Data:        return "data";
    case CacheKind::Instruction: return "instruction";
    default:                     return "unified";
    }
}

std::string CacheName(const CacheLevelInfo& cache)
{
    return "L" + std::to_string(cache.level) + " " + CacheKindName(cache.kind);
}

std::string CacheList(const ProcessorInfo& processor)
{
    std::string list;
    // The separator goes before each entry but the first, so an empty cache list gives "".
    for (const CacheLevelInfo& cache : processor.caches)
        list += (list.empty() ? "" : ", ") + CacheName(cache) + " " +
                std::to_string(cache.sizeKB) + " KB";
    return list;
}
