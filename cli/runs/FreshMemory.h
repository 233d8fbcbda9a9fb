// Memory straight from the operating system, never recycled by the C library's heap: the
// scan's blocks, and the heap's own large blocks in tarvolen-cli.
#pragma once

#include <cstddef>
#include <cstdint>

// A fresh, page-aligned, zero-filled mapping of 'bytes' (mmap on POSIX, VirtualAlloc on
// Windows) whose pages the first write brings in; nullptr when it cannot be had or for 0.
void* MapFreshBlock(size_t bytes);
// Gives back a block from MapFreshBlock; 'bytes' as it was mapped. nullptr is ignored.
void UnmapFreshBlock(void* block, size_t bytes);

// What the machine can give a process now: the physical memory available without swapping
// (MemAvailable on Linux, the available physical memory on Windows) and the free address
// space (the whole range on 64-bit Linux). 0 when it cannot be told.
struct MemoryRoom
{
    uint64_t physicalBytes;
    uint64_t addressSpaceBytes;
};
MemoryRoom AvailableMemory();

// glibc serves a block from its heap below a threshold that it raises after the first free
// of a large block, so later blocks come back recycled and already touched. This fixes the
// threshold at 1 MB: every block of 1 MB or more is then a fresh mapping, as every block of
// that size is on Windows (where this does nothing). Call once at start-up. False when the
// C library refused (or, on Windows, has nothing to change).
bool UseFreshMappingsForLargeBlocks();
const size_t kFreshMappingThreshold = 1024 * 1024;
