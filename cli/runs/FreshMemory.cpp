// Fresh mappings and the room for them, per operating system.
#include "cli/runs/FreshMemory.h"

#ifdef _WIN32
#include <windows.h>

// Gets zeroed blocks directly from the system, through VirtualAlloc on Windows and mmap elsewhere,
// and reports how much memory is available. Size 0 and failure both give null. A block goes back
// through UnmapFreshBlock with the size it was mapped with: munmap needs the length, though the
// Windows branch ignores it.
void* MapFreshBlock(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapFreshBlock(void* block, size_t)
{
    // MEM_RELEASE requires size 0 and frees the whole reservation.
    if (block)
        VirtualFree(block, 0, MEM_RELEASE);
}

MemoryRoom AvailableMemory()
{
    MEMORYSTATUSEX status = {};
    // GlobalMemoryStatusEx fails unless dwLength is set first.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return {0, 0};
    return {status.ullAvailPhys, status.ullAvailVirtual};
}

bool UseFreshMappingsForLargeBlocks()
{
    return false;  // the heap hands blocks of this size to VirtualAlloc already
}

#else
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void* MapFreshBlock(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is translated for callers that
    // test for null.
    return block == MAP_FAILED ? nullptr : block;
}

void UnmapFreshBlock(void* block, size_t bytes)
{
    if (block)
        munmap(block, bytes);
}

MemoryRoom AvailableMemory()
{
    // The physical figure stays 0 when /proc/meminfo cannot be opened or has no MemAvailable line.
    MemoryRoom room = {0, std::numeric_limits<uint64_t>::max()};
    if (sizeof(void*) < 8)
        room.addressSpaceBytes = 0;  // unknown for a 32-bit process
    FILE* meminfo = std::fopen("/proc/meminfo", "r");
    if (!meminfo)
        return room;
    char line[256];
    while (std::fgets(line, sizeof line, meminfo)) {
        unsigned long long kb = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
            room.physicalBytes = static_cast<uint64_t>(kb) * 1024;
            break;
        }
    }
    std::fclose(meminfo);
    return room;
}

bool UseFreshMappingsForLargeBlocks()
{
#ifdef __GLIBC__
    // A fixed threshold also switches off glibc's moving one.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kFreshMappingThreshold)) == 1;
#else
    return false;
#endif
}

#endif
