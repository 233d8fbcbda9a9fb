// Large-page blocks on Windows: VirtualAlloc(MEM_LARGE_PAGES) once the process holds
// SeLockMemoryPrivilege ("Lock pages in memory"); otherwise small pages and the reason.
#include "engine/pages/HugePages.h"

#include <windows.h>

#include <cstdio>

namespace {

// The stride of TouchEverySmallPage: one write per 4096 bytes reaches each small page of a block.
const size_t kSmallPage = 4096;
// Used when LargePageMinimum gives 0, so that the rounding in Prepare and MapSmall never divides
// by zero.
const size_t kDefaultLargePage = size_t(2) * 1024 * 1024;

// GetLargePageMinimum came after Windows XP: looked up, 0 where it is missing.
size_t LargePageMinimum()
{
    typedef SIZE_T(WINAPI * LargePageMinimumFunction)();
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC found = kernel ? GetProcAddress(kernel, "GetLargePageMinimum") : nullptr;
    if (!found)
        return 0;
    return reinterpret_cast<LargePageMinimumFunction>(reinterpret_cast<void (*)()>(found))();
}

// Wine maps "large pages" itself, with whatever pages the host gives: a success proves nothing.
bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports wine_get_version and the one of Windows does not, so finding the name
    // is enough; it is never called.
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string ErrorText(const char* what, DWORD error)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (error %lu)", what, static_cast<unsigned long>(error));
    return text;
}

// Enables SeLockMemoryPrivilege in the process token; the reason when the account lacks it.
bool EnableLockMemoryPrivilege(std::string& why)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        why = ErrorText("OpenProcessToken", GetLastError());
        return false;
    }
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // Both failing branches leave this false and still reach CloseHandle. AdjustTokenPrivileges
    // reports success even when it could not enable the privilege; only ERROR_NOT_ALL_ASSIGNED
    // tells, so GetLastError has to be read straight after it.
    bool enabled = false;
    if (!LookupPrivilegeValueW(nullptr, L"SeLockMemoryPrivilege", &privileges.Privileges[0].Luid)) {
        why = ErrorText("LookupPrivilegeValue(SeLockMemoryPrivilege)", GetLastError());
    } else if (!AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) ||
               GetLastError() == ERROR_NOT_ALL_ASSIGNED) {
        why = "the account lacks the right \"Lock pages in memory\" (SeLockMemoryPrivilege)";
    } else {
        enabled = true;
    }
    CloseHandle(token);
    return enabled;
}

// Turns the error of a failed large-page VirtualAlloc into a sentence for the block's refusal;
// codes without a case keep their number in the text.
std::string LargePageRefusal(DWORD error)
{
    switch (error) {
    case ERROR_PRIVILEGE_NOT_HELD:
        return "the account lacks the right \"Lock pages in memory\" (SeLockMemoryPrivilege)";
    case ERROR_NO_SYSTEM_RESOURCES:
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_COMMITMENT_LIMIT:
    case ERROR_WORKING_SET_QUOTA:
        return "not enough contiguous physical memory for large pages (memory too fragmented; "
               "a restart frees it)";
    default:
        return ErrorText("VirtualAlloc(MEM_LARGE_PAGES)", error);
    }
}

void TouchEverySmallPage(void* base, size_t bytes)
{
    // Volatile keeps the compiler from dropping the writes, which make the system back each page
    // with memory now and not at the first later use.
    volatile unsigned char* bytesOf = static_cast<volatile unsigned char*>(base);
    for (size_t at = 0; at < bytes; at += kSmallPage)
        bytesOf[at] = 0;
}

bool Prepare(HugePageBlock& block, size_t bytes, size_t page)
{
    block.requestedBytes = bytes;
    block.hugePageBytes = page;
    // The second test keeps bytes + page - 1 below from wrapping round to a small size.
    if (bytes == 0 || bytes > static_cast<size_t>(-1) - page) {
        block.refusal = bytes == 0 ? "an empty block has no pages" : "the block does not fit in memory";
        return false;
    }
    // Rounded up to whole pages: 3 MiB with 2 MiB pages gives (3 MiB + 2 MiB - 1) / 2 MiB = 2
    // pages, so 4 MiB.
    block.mappedBytes = (bytes + page - 1) / page * page;
    return true;
}

// The same size in small pages, aligned like a large-page block would be.
void MapSmall(HugePageBlock& block)
{
    // One page more than needed, because VirtualAlloc may return an address that is not a multiple
    // of hugePageBytes; the aligned block then still fits inside the reservation.
    const size_t reservation = block.mappedBytes + block.hugePageBytes;
    if (reservation < block.mappedBytes)
        return;
    void* area = VirtualAlloc(nullptr, reservation, MEM_RESERVE, PAGE_NOACCESS);
    if (!area)
        return;
    // Rounds the address up: with 2 MiB pages an area at 0x10010000 gives 0x10200000. Only
    // mappedBytes from there are committed; the rest stays reserved address space.
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(area) + block.hugePageBytes - 1) /
                              block.hugePageBytes * block.hugePageBytes;
    void* base =
        VirtualAlloc(reinterpret_cast<void*>(aligned), block.mappedBytes, MEM_COMMIT, PAGE_READWRITE);
    if (!base) {
        VirtualFree(area, 0, MEM_RELEASE);
        return;
    }
    TouchEverySmallPage(base, block.mappedBytes);
    // Set only once everything has succeeded: callers take a null base for failure. The
    // reservation is kept apart from base because MEM_RELEASE needs the address that the reserving
    // call returned.
    block.base = base;
    block.reservation = area;
    block.reservationBytes = reservation;
}

}  // namespace

HugePageBlock MapHugePageBlock(size_t bytes)
{
    HugePageBlock block;
    const size_t minimum = LargePageMinimum();
    if (!Prepare(block, bytes, minimum ? minimum : kDefaultLargePage))
        return block;

    std::string why;
    if (minimum == 0) {
        why = "this Windows has no large pages (GetLargePageMinimum is missing or 0)";
    } else if (EnableLockMemoryPrivilege(why)) {
        // The privilege has to be enabled before this call, and the size has to be a multiple of
        // the large-page minimum, which Prepare has seen to. Large pages are reserved and
        // committed in one call.
        void* base = VirtualAlloc(nullptr, block.mappedBytes, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES,
                                  PAGE_READWRITE);
        if (base && UnderWine()) {
            VirtualFree(base, 0, MEM_RELEASE);
            why = "under Wine a large-page allocation cannot be verified (Wine maps it with the "
                  "host's pages): counted as small pages";
        } else if (base) {
            TouchEverySmallPage(base, block.mappedBytes);
            block.base = block.reservation = base;
            block.reservationBytes = block.mappedBytes;
            block.hugeBytes = block.mappedBytes;  // large pages are locked: all or nothing
            block.route = HugePageRoute::LargePages;
            return block;
        } else {
            // A null base skips UnderWine through the short circuit, so no other call comes
            // between VirtualAlloc and GetLastError.
            why = LargePageRefusal(GetLastError());
        }
    }
    // Every refusal above ends here. The caller still gets a usable block in small pages, and its
    // refusal then says why they are not large ones.
    MapSmall(block);
    block.refusal = block.base ? why : "no memory for the block";
    return block;
}

HugePageBlock MapSmallPageBlock(size_t bytes)
{
    HugePageBlock block;
    const size_t minimum = LargePageMinimum();
    if (!Prepare(block, bytes, minimum ? minimum : kDefaultLargePage))
        return block;
    MapSmall(block);
    block.refusal = block.base ? "small pages asked for" : "no memory for the block";
    return block;
}

void UnmapHugePageBlock(HugePageBlock& block)
{
    if (block.reservation)
        VirtualFree(block.reservation, 0, MEM_RELEASE);
    // Clears the addresses and sizes, so the caller's block no longer points at released memory.
    block = HugePageBlock();
}
