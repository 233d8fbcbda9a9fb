// The machine as this process sees it: its processors and which of them it may use, the
// cores and their hardware threads, every cache instance with the processors that share it,
// the NUMA nodes and the kinds of core. Plain data, filled by one reader per system
// (hwloc on Linux, the Windows API on Windows); the questions asked of it are pure
// functions (engine/machine/TopologyQuestions.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/machine/CacheKind.h"

// Processors are named by the system's own numbers, each list ascending.
struct TopologyCore
{
    int package = 0;              // index among the packages, from 0
    std::vector<int> processors;  // its hardware threads
};

struct TopologyCache
{
    int level = 0;                // 1, 2, 3, ...
    CacheKind kind = CacheKind::Unified;
    uint64_t sizeBytes = 0;       // 0 when the system does not say
    std::vector<int> processors;  // the processors sharing this instance
};

struct TopologyNode
{
    int number = 0;               // the system's node number
    std::vector<int> processors;
    uint64_t memoryBytes = 0;     // 0 when the system does not say
};

// One kind of core on a hybrid processor; a higher efficiency ranks as faster (hwloc's
// and Windows' EfficiencyClass alike).
struct TopologyKind
{
    int efficiency = -1;          // -1 when unknown
    std::string name;             // "IntelCore", "IntelAtom", ...; "" when the system gives none
    std::vector<int> processors;
};

struct MachineTopology
{
    std::string source;               // "hwloc 2.9.0", "GetLogicalProcessorInformationEx", ...
    std::vector<int> processors;      // every processor the system has online
    std::vector<int> allowed;         // those this process may run on (affinity and cpuset)
    int packages = 0;                 // 0 when unknown
    std::vector<TopologyCore> cores;  // empty when unknown
    std::vector<TopologyCache> caches;
    std::vector<TopologyNode> nodes;
    std::vector<TopologyKind> kinds;  // ascending efficiency; empty when all cores are alike
};
