// Memory on a node through VirtualAllocExNuma, and its pages' place as the working set tells
// it. Both functions are looked up at run time: Windows XP has neither.
#include "engine/numa/NodeMemory.h"

#include <windows.h>

#include <vector>

#include "engine/memory/FreshMemory.h"

namespace {

using AllocOnNode = LPVOID(WINAPI*)(HANDLE, LPVOID, SIZE_T, DWORD, DWORD, DWORD);
using QueryWorkingSet = BOOL(WINAPI*)(HANDLE, PVOID, DWORD);

// One entry of QueryWorkingSetEx: the address asked about and its attributes.
struct WorkingSetEntry
{
    PVOID address;
    ULONG_PTR attributes;  // bit 0: valid (resident); bits 16-21: its node
};

// Through void*: a cast straight from FARPROC to another function type draws a warning.
void* Function(const char* library, const char* name)
{
    HMODULE module = GetModuleHandleA(library);
    if (!module)
        module = LoadLibraryA(library);
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

QueryWorkingSet WorkingSetQuery()
{
    // Windows 7 and later have it in kernel32 as K32QueryWorkingSetEx; Vista in psapi.dll.
    void* query = Function("kernel32.dll", "K32QueryWorkingSetEx");
    if (!query)
        query = Function("psapi.dll", "QueryWorkingSetEx");
    return reinterpret_cast<QueryWorkingSet>(query);
}

}  // namespace

void* MapFreshBlockOnNode(size_t bytes, int node)
{
    static const AllocOnNode allocate =
        reinterpret_cast<AllocOnNode>(Function("kernel32.dll", "VirtualAllocExNuma"));
    // Without the function (Windows XP) an ordinary fresh block: NodeHoldingPages cannot say
    // where it lies there either, so the figure is never claimed for the node.
    if (!allocate || node < 0)
        return MapFreshBlock(bytes);
    if (bytes == 0)
        return nullptr;
    return allocate(GetCurrentProcess(), nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE,
                    static_cast<DWORD>(node));
}

int NodeHoldingPages(const void* block, size_t bytes)
{
    static const QueryWorkingSet query = WorkingSetQuery();
    if (!query || !block || bytes == 0)
        return -1;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize ? system.dwPageSize : 4096;
    const size_t kBatch = 4096;
    std::vector<WorkingSetEntry> entries;
    int holder = -1;
    for (size_t offset = 0; offset < bytes; offset += kBatch * page) {
        entries.clear();
        for (size_t at = offset; at < bytes && entries.size() < kBatch; at += page)
            entries.push_back({const_cast<unsigned char*>(static_cast<const unsigned char*>(block)) + at, 0});
        if (!query(GetCurrentProcess(), entries.data(), static_cast<DWORD>(entries.size() * sizeof(WorkingSetEntry))))
            return -1;
        for (const WorkingSetEntry& entry : entries) {
            if ((entry.attributes & 1) == 0)
                return -1;  // a page not resident has no node to tell
            const int node = static_cast<int>((entry.attributes >> 16) & 0x3f);
            if (holder >= 0 && node != holder)
                return -1;
            holder = node;
        }
    }
    return holder;
}
