// The watchdog thread.
#include "Watchdog.h"

#include <atomic>
#include <cstdio>

namespace {

// The thread sleeps for the limit, then ends the published child and its own process with exit
// code 3. The handle is atomic because one thread stores it while the watchdog thread loads it.
std::atomic<HANDLE> g_hChild{nullptr};

DWORD WINAPI WatchdogThread(LPVOID parameter)
{
    const DWORD seconds = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(parameter));
    ::Sleep(seconds * 1000);
    std::fprintf(stderr, "watchdog: the e2e test did not end within %lu s\n",
                 static_cast<unsigned long>(seconds));
    std::fflush(stderr);
    // The child goes first, since ending the own process also ends this thread.
    if (HANDLE hChild = g_hChild.load())
        ::TerminateProcess(hChild, 3);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return 0;
}

}  // namespace

void StartWatchdog(unsigned seconds)
{
    // The static initializer runs once, so a later call neither starts a second thread nor changes
    // the limit.
    static const HANDLE hThread =
        ::CreateThread(nullptr, 0, &WatchdogThread,
                       reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(seconds)), 0, nullptr);
    (void)hThread;
}

void WatchChildProcess(HANDLE hProcess)
{
    g_hChild.store(hProcess);
}
