// Fresh mappings and the room for them, per operating system.
#include "engine/memory/FreshMemory.h"

namespace {

// Where the C library's heap puts a mapped block's first byte: after two words of its own.
const size_t kHeapHeaderBytes = 2 * sizeof(size_t);

}  // namespace

void* MapHeapLikeBlock(size_t bytes, size_t& mappedBytes)
{
    mappedBytes = 0;
    // Without this check the sum below would wrap round to a tiny mapping for a huge request.
    if (bytes > SIZE_MAX - kHeapHeaderBytes)
        return nullptr;
    unsigned char* mapping = static_cast<unsigned char*>(MapFreshBlock(bytes + kHeapHeaderBytes));
    if (!mapping)
        return nullptr;
    // The whole mapping's size, header included, because that is what the unmapping needs. With
    // 8-byte words, 4096 bytes map 4112 and the block starts at offset 16.
    mappedBytes = bytes + kHeapHeaderBytes;
    return mapping + kHeapHeaderBytes;
}

void UnmapHeapLikeBlock(void* block, size_t mappedBytes)
{
    // Steps back to the mapping's first byte, since the system takes back a mapping by its start
    // and not by an address two words in.
    if (block)
        UnmapFreshBlock(static_cast<unsigned char*>(block) - kHeapHeaderBytes, mappedBytes);
}

#ifdef _WIN32
#include <windows.h>

void* MapFreshBlock(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapFreshBlock(void* block, size_t)
{
    // MEM_RELEASE demands a size of 0 and the base address of the reservation, so the caller's
    // size goes unused here.
    if (block)
        VirtualFree(block, 0, MEM_RELEASE);
}

void* MapFreshSmallPageBlock(size_t bytes)
{
    return MapFreshBlock(bytes);  // VirtualAlloc's pages are small unless asked otherwise
}

MemoryRoom AvailableMemory()
{
    MEMORYSTATUSEX status = {};
    // The call fails unless the structure's size is filled in first.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return {0, 0};
    return {status.ullAvailPhys, status.ullAvailVirtual};
}

#else
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <limits>


void* MapFreshBlock(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is translated for callers that
    // test the pointer.
    return block == MAP_FAILED ? nullptr : block;
}

void UnmapFreshBlock(void* block, size_t bytes)
{
    if (block)
        munmap(block, bytes);
}

void* MapFreshSmallPageBlock(size_t bytes)
{
    void* block = MapFreshBlock(bytes);
#ifdef MADV_NOHUGEPAGE
    // Advised before the first write, while no page has been brought in yet. A refusal is ignored:
    // the block stays usable, with the system's default page policy.
    if (block)
        madvise(block, bytes, MADV_NOHUGEPAGE);
#endif
    return block;
}

MemoryRoom AvailableMemory()
{
    // The physical room stays 0, meaning unknown, when the file can't be opened or has no
    // MemAvailable line.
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
            // The file's kB are units of 1024 bytes: 2048 kB become 2097152.
            room.physicalBytes = static_cast<uint64_t>(kb) * 1024;
            break;
        }
    }
    std::fclose(meminfo);
    return room;
}

#endif
