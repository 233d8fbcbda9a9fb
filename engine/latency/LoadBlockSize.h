// How big the load threads' blocks of the loaded command are: large enough that their stream
// comes from main memory, not from the last-level cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/bandwidth/KernelTable.h"
#include "engine/machine/ProcessorInfo.h"
#include "engine/memory/FreshMemory.h"

// The last-level cache the load must overflow, in bytes: the largest data or unified cache
// the machine info reports, 0 when it reports none. The one place that asks, so that a
// machine model with the caches per processor can answer it instead.
uint64_t LastLevelCacheBytes(const ProcessorInfo& processor);

// One load thread's working set (its kernel's blocks together), as the bandwidth command sizes
// main memory: four times the last-level cache, at least 64 MB. Each thread gets one, so the
// blocks together stay four times any last-level cache in use, one shared or one per thread.
uint64_t LoadWorkingSetBytes(uint64_t lastLevelBytes);

struct LoadSizing
{
    size_t blockBytes = 0;  // of each of the kernel's blocks, whole kernel steps
    std::string warning;    // set when lowered below the working set to fit the memory
};

// Each block of 'kernel' in each of 'loadThreads' threads, beside 'otherBytes' (the chase's
// blocks): lowered, with a warning, where the blocks together would not fit in half of the
// memory available (physical and address space, where known).
LoadSizing SizeLoadBlocks(const KernelRow& kernel, int loadThreads, uint64_t lastLevelBytes, MemoryRoom room,
                          uint64_t otherBytes);
