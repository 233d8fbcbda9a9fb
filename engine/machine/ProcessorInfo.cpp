// Cache detection through CPUID, with the operating system as the fallback.
#include "engine/machine/ProcessorInfo.h"

#include <cpuid.h>

#include <algorithm>
#include <cstring>

#include "engine/Cpu.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fstream>
#endif

namespace {

// Finds the processor's vendor, brand, caches and MMX support, and puts the caches into words for
// reports. DetectProcessor reads the vendor first, because CachesFromCpuid chooses the CPUID
// leaves by it. The operating system is asked only when CPUID yields no cache at all, so one list
// never mixes the two. Whichever step fills the list also writes its name into cacheSource, passed
// along by reference. Every CPUID query goes through Cpuid, which refuses leaves the processor
// does not have.
struct CpuidRegisters
{
    // Brand copies this structure as 16 raw bytes of text, so the four registers must stay in this
    // order with nothing before or between them.
    unsigned eax, ebx, ecx, edx;
};

bool Cpuid(unsigned leaf, unsigned subleaf, CpuidRegisters& r)
{
    // The range of the leaf's kind (basic or extended) first; 0 means no CPUID at all.
    const unsigned highest = __get_cpuid_max(leaf & 0x80000000u, nullptr);
    // The check matters because Intel processors answer a basic leaf beyond their range with data
    // of another leaf, which would look valid here.
    if (highest == 0 || highest < leaf)
        return false;
    // The subleaf goes into ecx; the cache leaves use it to pick the cache.
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
    return true;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    // Text that is empty or all spaces must leave here, since substr would throw for a start of
    // npos.
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string Vendor()
{
    CpuidRegisters r;
    if (!Cpuid(0, 0, r))
        return std::string();
    // Twelve characters and a terminating 0. CPUID spreads them over ebx, edx, ecx in that order:
    // "Genu", "ineI", "ntel".
    char text[13] = {};
    std::memcpy(text, &r.ebx, 4);
    std::memcpy(text + 4, &r.edx, 4);
    std::memcpy(text + 8, &r.ecx, 4);
    return text;
}

std::string Brand()
{
    char text[49] = {};
    for (unsigned i = 0; i < 3; ++i) {
        CpuidRegisters r;
        // The three leaves give 16 characters each, at offsets 0, 16 and 32; if one is missing the
        // brand is empty, never cut short.
        if (!Cpuid(0x80000002u + i, 0, r))
            return std::string();
        std::memcpy(text + 16 * i, &r, 16);
    }
    return Trimmed(text);
}

// Leaf 4 (Intel) and 0x8000001D (AMD) describe one cache per subleaf, in the same layout.
std::vector<CacheLevelInfo> DeterministicCaches(unsigned leaf)
{
    std::vector<CacheLevelInfo> caches;
    // The list normally ends at type 0; the limit of 16 ends the loop even if that never comes.
    for (unsigned subleaf = 0; subleaf < 16; ++subleaf) {
        CpuidRegisters r;
        if (!Cpuid(leaf, subleaf, r))
            break;
        const unsigned type = r.eax & 0x1F;
        if (type == 0)
            break;  // no more caches
        if (type > 3)
            continue;
        // The fields hold each count minus one. With 7, 0, 63 and 63 stored for ways, partitions,
        // line size and sets, the size is 8 * 1 * 64 * 64 = 32768 bytes, kept as 32 KB.
        const uint64_t ways = (r.ebx >> 22) + 1;
        const uint64_t partitions = ((r.ebx >> 12) & 0x3FF) + 1;
        const uint64_t lineSize = (r.ebx & 0xFFF) + 1;
        // Widened before adding, as a full 32-bit field plus one would wrap to 0.
        const uint64_t sets = uint64_t(r.ecx) + 1;
        const uint64_t bytes = ways * partitions * lineSize * sets;
        const CacheKind kind = type == 1 ? CacheKind::Data
                             : type == 2 ? CacheKind::Instruction
                                         : CacheKind::Unified;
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
    if (Cpuid(0x80000005u, 0, r)) {
        // The top byte is the size in KB; 0 means no such cache, and no entry is made.
        if (r.ecx >> 24)
            caches.push_back({1, CacheKind::Data, r.ecx >> 24});
        if (r.edx >> 24)
            caches.push_back({1, CacheKind::Instruction, r.edx >> 24});
    }
    if (Cpuid(0x80000006u, 0, r)) {
        if (r.ecx >> 16)
            caches.push_back({2, CacheKind::Unified, r.ecx >> 16});
        // L3 is counted in units of 512 KB: a field of 16 gives 8192 KB. L2 above is in KB
        // already.
        if (r.edx >> 18)
            caches.push_back({3, CacheKind::Unified, (r.edx >> 18) * 512});
    }
    return caches;
}

bool HasTopologyExtensions()
{
    CpuidRegisters r;
    // Bit 22 announces leaf 0x8000001D. The && keeps r from being read when Cpuid has not filled
    // it.
    return Cpuid(0x80000001u, 0, r) && (r.ecx & (1u << 22)) != 0;
}

std::vector<CacheLevelInfo> CachesFromCpuid(const std::string& vendor, std::string& source)
{
    std::vector<CacheLevelInfo> caches;
    const bool amd = vendor == "AuthenticAMD" || vendor == "HygonGenuine";
    if (amd && HasTopologyExtensions()) {
        caches = DeterministicCaches(0x8000001Du);
        source = "CPUID leaf 0x8000001D";
    }
    // An unknown or empty vendor also comes this way; only AMD and Hygon go on to the older leaves
    // below.
    if (caches.empty() && !amd) {
        caches = DeterministicCaches(4);
        source = "CPUID leaf 4";
    }
    if (caches.empty() && amd) {
        caches = AmdLegacyCaches();
        source = "CPUID leaves 0x80000005/6";
    }
    // The source was named before it was known whether the leaf listed anything; an empty list
    // must not carry a name.
    if (caches.empty())
        source.clear();
    return caches;
}

#ifdef _WIN32

std::vector<CacheLevelInfo> CachesFromSystem(std::string& source)
{
    std::vector<CacheLevelInfo> caches;
    // Looked up at run time: older Windows versions do not have it.
    typedef BOOL(WINAPI * GetInfoFn)(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION, PDWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    GetInfoFn getInfo = kernel ? reinterpret_cast<GetInfoFn>(reinterpret_cast<void*>(
                                     GetProcAddress(kernel, "GetLogicalProcessorInformation")))
                               : nullptr;
    if (!getInfo)
        return caches;
    DWORD bytes = 0;
    // Called only for the size, so its failure is expected and the result ignored.
    getInfo(nullptr, &bytes);
    if (bytes == 0)
        return caches;
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> items(
        bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
    if (!getInfo(items.data(), &bytes))
        return caches;
    const size_t count = bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION);
    for (size_t i = 0; i < count; ++i) {
        if (items[i].Relationship != RelationCache)
            continue;
        const CACHE_DESCRIPTOR& cache = items[i].Cache;
        const CacheKind kind = cache.Type == CacheData          ? CacheKind::Data
                             : cache.Type == CacheInstruction ? CacheKind::Instruction
                                                              : CacheKind::Unified;
        const CacheLevelInfo info = {cache.Level, kind, static_cast<uint32_t>(cache.Size / 1024)};
        // One descriptor per core: keep each level and kind once.
        const bool known = std::any_of(caches.begin(), caches.end(), [&](const CacheLevelInfo& c) {
            // The size is not compared: the first descriptor of a level and kind wins. Four cores
            // with their own L1 data, L1 instruction and L2 and one shared L3 give 13 descriptors
            // but 4 entries.
            return c.level == info.level && c.kind == info.kind;
        });
        if (!known)
            caches.push_back(info);
    }
    if (!caches.empty())
        source = "GetLogicalProcessorInformation";
    return caches;
}

#else

std::vector<CacheLevelInfo> CachesFromSystem(std::string& source)
{
    std::vector<CacheLevelInfo> caches;
    for (int index = 0; index < 16; ++index) {
        const std::string dir =
            "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/";
        std::ifstream levelFile(dir + "level"), typeFile(dir + "type"), sizeFile(dir + "size");
        int level = 0;
        std::string type, size;
        // The index directories are numbered without gaps, so the first one that cannot be read
        // ends the list.
        if (!(levelFile >> level) || !(typeFile >> type) || !(sizeFile >> size))
            break;
        uint32_t kb = 0;
        size_t i = 0;
        // The size is text with a unit: "32K" gives 32, "8M" gives 8 * 1024 = 8192.
        for (; i < size.size() && size[i] >= '0' && size[i] <= '9'; ++i)
            kb = kb * 10 + static_cast<uint32_t>(size[i] - '0');
        if (i < size.size() && size[i] == 'M')
            kb *= 1024;
        const CacheKind kind = type == "Data"          ? CacheKind::Data
                             : type == "Instruction" ? CacheKind::Instruction
                                                     : CacheKind::Unified;
        caches.push_back({level, kind, kb});
    }
    if (!caches.empty())
        source = "sysfs";
    return caches;
}

#endif

}  // namespace

ProcessorInfo DetectProcessor()
{
    ProcessorInfo info;
    info.vendor = Vendor();
    info.brand = Brand();
    info.caches = CachesFromCpuid(info.vendor, info.cacheSource);
    if (info.caches.empty())
        info.caches = CachesFromSystem(info.cacheSource);
    // A stable sort keeps caches of the same level in the order their source listed them.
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
    for (const CacheLevelInfo& cache : processor.caches)
        list += (list.empty() ? "" : ", ") + CacheName(cache) + " " +
                std::to_string(cache.sizeKB) + " KB";
    return list;
}
