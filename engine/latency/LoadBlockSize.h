// How big the load threads' blocks of the loaded command are: large enough that their stream
// comes from main memory, not from the last-level cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bandwidth/KernelTable.h"
#include "engine/machine/MachineTopology.h"
#include "engine/memory/FreshMemory.h"

// The processors of 'loadThreads' load threads among the allowed ones (ascending): those after
// the chase's first, as the loaded measurement places them.
std::vector<int> LoadProcessors(const std::vector<int>& allowed, int loadThreads);

// The last-level caches the load must overflow, in bytes: those of the machine's model that
// hold a load thread ('loadProcessors', one a thread), their sizes together; 0 when the
// model knows none.
uint64_t LastLevelCacheBytes(const MachineTopology& topology, const std::vector<int>& loadProcessors);

// All load threads' working sets together (their kernel's blocks), as the bandwidth command
// sizes main memory: four times those caches, and at least kMainMemoryLeastPerThreadBytes a thread.
uint64_t LoadWorkingSetBytes(const MachineTopology& topology, const std::vector<int>& loadProcessors);

struct LoadSizing
{
    size_t blockBytes = 0;  // of each of the kernel's blocks, whole kernel steps
    std::string warning;    // set when lowered below the working set to fit the memory
};

// Each block of 'kernel' in each of 'loadThreads' threads, 'workingSetBytes' all together,
// beside 'otherBytes' (the chase's blocks): lowered, with a warning when they then hold less
// than four times 'lastLevelBytes', where the blocks together would not fit in half of the
// memory available (physical and address space, where known).
LoadSizing SizeLoadBlocks(const KernelRow& kernel, int loadThreads, uint64_t workingSetBytes,
                          uint64_t lastLevelBytes, MemoryRoom room, uint64_t otherBytes);
