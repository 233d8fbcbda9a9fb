// How big a measurement's working sets are, from the machine's model and where its threads
// run: a working set "at level L" keeps the threads that share one instance of L within the
// chosen fraction of it together, and one in main memory overflows every last-level cache in
// use four times over, with a floor for each thread. Pure functions, the one rule for every command.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/machine/MachineTopology.h"

// The data or unified cache levels the model knows a size of, ascending.
std::vector<int> SizedCacheLevels(const MachineTopology& topology);

// Of the threads on 'processors' (thread i on processors[i]; a processor named twice holds
// two threads), the most that share one instance of the level's data or unified cache.
// 1 when none does or the level is unknown for them: a private cache.
int MostThreadsSharing(const MachineTopology& topology, int level, const std::vector<int>& processors);

// One instance of the level in bytes, the largest of those the threads use; 0 when unknown.
uint64_t CacheInstanceBytes(const MachineTopology& topology, int level, const std::vector<int>& processors);

// Each thread's working set at 'level': 'fraction' of one instance, divided among the
// threads that share it (the smallest share where the instances differ). Without processors
// (one thread the system places), the fraction of the largest instance. 0 when the level's
// size is unknown.
uint64_t PerThreadBytesAtLevel(const MachineTopology& topology, int level,
                               const std::vector<int>& processors, double fraction);

// The last level's instances that hold at least one of the threads, their sizes together:
// what a working set must overflow to come from main memory. 0 when no cache is known.
uint64_t LastLevelBytesInUse(const MachineTopology& topology, const std::vector<int>& processors);

// The floor a thread in main memory. On this 15-processor virtual machine (one 32 MB L3
// reported) a load of 64 MB a thread still came in part from caches: 304,000 MB/s against
// 180,000 to 245,000 at 128 MB.
const uint64_t kMainMemoryLeastPerThreadBytes = 128ull << 20;

// All threads' working sets together in main memory: four times LastLevelBytesInUse, and at
// least 'leastPerThread' for each thread (at least one), which keeps them beyond caches the
// system does not report (a virtual machine's host may give its processors several L3s).
uint64_t MainMemoryBytes(const MachineTopology& topology, const std::vector<int>& processors,
                         uint64_t leastPerThread);
