// GetTickCount64 for Windows before Vista, whose kernel32.dll does not export it.
//
// Our own code does not call it, but the -posix runtime does: winpthreads (under libstdc++'s
// threads) times its waits with it, and a program that imports a function Windows lacks
// does not even load there. The import goes through the address slot
// __imp__GetTickCount64@0; this file defines that slot itself, so the linker takes it and
// leaves kernel32's import out. The first call looks the function up at run time and keeps
// what it found in the slot: kernel32's own where it exists, else GetTickCount carried on
// into 64 bits.
//
// Only for i686: the slot's name is that ABI's, and only the i686 programs are shipped.
#if defined(_WIN32) && defined(__i386__)
#include <windows.h>

#include <atomic>

#include "compat/TickCountCarry.h"

namespace {

using TickCount64Function = ULONGLONG(WINAPI*)();

// The last 64-bit count handed out by CarriedTickCount.
std::atomic<uint64_t> g_lastCarried{0};

ULONGLONG WINAPI CarriedTickCount()
{
    uint64_t previous = g_lastCarried.load();
    uint64_t next;
    // GetTickCount is read after `previous`, so a count stored by another thread in between
    // makes the exchange fail and the loop read the counter again.
    do {
        next = CarryTickCount(previous, GetTickCount());
    } while (!g_lastCarried.compare_exchange_weak(previous, next));
    return next;
}

ULONGLONG WINAPI FirstTickCount64();

}  // namespace

// The import slot that callers read the function's address from. Statically initialised, so
// it is valid before any constructor runs.
extern "C" TickCount64Function g_tickCount64Slot __asm__("__imp__GetTickCount64@0");
TickCount64Function g_tickCount64Slot = FirstTickCount64;

namespace {

ULONGLONG WINAPI FirstTickCount64()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto own = kernel ? reinterpret_cast<TickCount64Function>(reinterpret_cast<void*>(
                                  GetProcAddress(kernel, "GetTickCount64")))
                            : nullptr;
    const TickCount64Function chosen = own ? own : CarriedTickCount;
    // Threads that race here all store the same value.
    __atomic_store_n(&g_tickCount64Slot, chosen, __ATOMIC_RELEASE);
    return chosen();
}

}  // namespace

#endif
