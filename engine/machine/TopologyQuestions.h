// What the measurements ask of the machine's model: pure functions over MachineTopology,
// the same whichever system filled it.
#pragma once

#include <string>
#include <vector>

#include "engine/machine/MachineTopology.h"

// The processors this process may use: at least 1, also when the system told nothing.
int AllowedProcessorCount(const MachineTopology& topology);
bool IsAllowed(const MachineTopology& topology, int processor);

// The hardware threads of the core holding 'processor' (itself among them); just the
// processor when the cores are unknown.
std::vector<int> SmtSiblings(const MachineTopology& topology, int processor);
// The cores with at least one allowed processor, and the most hardware threads a core has.
int CoresWithAllowed(const MachineTopology& topology);
int MostThreadsPerCore(const MachineTopology& topology);

// The highest level of a data or unified cache; 0 when no cache is known.
int LastCacheLevel(const MachineTopology& topology);
// The allowed processors of each data or unified cache instance of 'level', instances
// without an allowed processor left out: the domains that share one cache.
std::vector<std::vector<int>> CacheDomains(const MachineTopology& topology, int level);
// The processors that share the level's data or unified cache with 'processor' (itself
// included); empty when the level is unknown for it.
std::vector<int> SharingCache(const MachineTopology& topology, int level, int processor);

// One line of caches per level and kind: the size of one instance, how many instances
// there are and how many processors the largest shares.
struct CacheLevelSummary
{
    int level = 0;
    CacheKind kind = CacheKind::Unified;
    uint64_t sizeBytes = 0;
    int instances = 0;
    int processorsEach = 0;
};
std::vector<CacheLevelSummary> SummariseCaches(const MachineTopology& topology);

// The NUMA node holding 'processor'; -1 when none is known.
int NodeOf(const MachineTopology& topology, int processor);

// "0-3,8,10-11": the numbers in their order, each run of at least 'rangeFrom' consecutive
// numbers as a range (a shorter one number by number); "" for none.
std::string ProcessorListText(const std::vector<int>& processors, size_t rangeFrom = 2);
