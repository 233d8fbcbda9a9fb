// What the processor reports of itself that matters for the measurements: its caches per
// level and whether it has MMX.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/machine/CacheKind.h"
#include "engine/machine/MachineTopology.h"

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
    std::string cacheSource;            // "hwloc 2.9.0", "CPUID leaf 4", ...; "" if none
    bool hasMmx = false;
};

// The caches from the machine's model where the system tells them (hwloc on Linux,
// GetLogicalProcessorInformation(Ex) on Windows), else from CPUID (deterministic cache
// parameters, Intel's leaf 4 or AMD's 0x8000001D, then AMD's older 0x80000005/6). Failing
// detection leaves the list empty.
ProcessorInfo DetectProcessor();

// One entry per level and kind of the model's caches, of the largest instance; those the
// system gives no size for are left out.
std::vector<CacheLevelInfo> CacheLevelsOf(const MachineTopology& topology);

// "L1 data", "L2 unified", ...
std::string CacheName(const CacheLevelInfo& cache);
// "L1 data 32 KB, L2 unified 256 KB, ...": the caches in their order; "" when there are none.
std::string CacheList(const ProcessorInfo& processor);
const char* CacheKindName(CacheKind kind);  // "data", "instruction", "unified"
