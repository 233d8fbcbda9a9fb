// Memory straight from the operating system, never recycled by the C library's heap, and the
// room the machine has for it.
#pragma once

#include <cstddef>
#include <cstdint>

// A fresh, page-aligned, zero-filled mapping of 'bytes' (mmap on POSIX, VirtualAlloc on
// Windows) whose pages the first write brings in; nullptr when it cannot be had or for 0.
void* MapFreshBlock(size_t bytes);
// Gives back a block from MapFreshBlock; 'bytes' as it was mapped. nullptr is ignored.
void UnmapFreshBlock(void* block, size_t bytes);
// The same in small pages only, where the system might otherwise hand out transparent huge
// pages (madvise(MADV_NOHUGEPAGE) on Linux): a latency measured in it is one of small pages.
// Given back with UnmapFreshBlock.
void* MapFreshSmallPageBlock(size_t bytes);

// What the machine can give a process now: the physical memory available without swapping
// (MemAvailable on Linux, the available physical memory on Windows) and the free address
// space (the whole range on 64-bit Linux). 0 when it cannot be told.
struct MemoryRoom
{
    uint64_t physicalBytes;
    uint64_t addressSpaceBytes;
};
MemoryRoom AvailableMemory();

// From this size on, the console runner's blocks for the three tests are fresh mappings
// (see HeapLikeFreshBlock).
const size_t kFreshMappingThreshold = 1024 * 1024;

// A fresh mapping laid out as the C library's heap lays out a block it maps: the block starts
// two words into the mapping, so that its alignment, and with it the kernels' speed, is that
// of a malloc'ed block of the same size. 'mappedBytes' receives what to give back.
void* MapHeapLikeBlock(size_t bytes, size_t& mappedBytes);
// Gives back a block from MapHeapLikeBlock.
void UnmapHeapLikeBlock(void* block, size_t mappedBytes);
