// What the processor reports of itself that matters for the measurements: its caches per
// level and whether it has MMX.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/machine/CacheKind.h"

struct CacheLevelInfo
{
    int level;          // 1, 2, 3, ...
    CacheKind kind;
    uint32_t sizeKB;    // of one cache of this kind (per core for L1 and L2 as a rule)
};

struct ProcessorInfo
{
    std::string vendor;                 // CPUID vendor string, "" when unknown
    std::string brand;                  // CPUID brand string, "" when unknown
    std::vector<CacheLevelInfo> caches; // ordered by level; empty when detection failed
    std::string cacheSource;            // "CPUID leaf 4", "CPUID leaf 0x8000001D", ...; "" if none
    bool hasMmx = false;
};

// Asks CPUID first (deterministic cache parameters, Intel's leaf 4 or AMD's 0x8000001D, then
// AMD's older 0x80000005/6) and the operating system when that gives nothing (sysfs on Linux,
// GetLogicalProcessorInformation on Windows). Failing detection leaves the list empty.
ProcessorInfo DetectProcessor();

// "L1 data", "L2 unified", ...
std::string CacheName(const CacheLevelInfo& cache);
// "L1 data 32 KB, L2 unified 256 KB, ...": the caches in their order; "" when there are none.
std::string CacheList(const ProcessorInfo& processor);
const char* CacheKindName(CacheKind kind);  // "data", "instruction", "unified"
