// Processor counts and affinity, per operating system.
#include "engine/threads/ProcessorAffinity.h"

#ifdef _WIN32
#include <windows.h>

namespace {

// Counts the system's processors and binds the calling thread to one, through affinity masks on
// Windows and through sysconf and the sched calls elsewhere. Both ways of pinning reduce the index
// modulo the allowed processors, then walk that set upwards to the chosen one.
int CountBits(DWORD_PTR mask)
{
    int count = 0;
    // Each turn clears the lowest set bit, so 0b1100 takes two turns.
    for (; mask != 0; mask &= mask - 1)
        ++count;
    return count;
}

}  // namespace

int LogicalProcessorCount()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || system == 0)
        return 1;
    return CountBits(system);
}

bool PinCurrentThread(int index)
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (index < 0 || !GetProcessAffinityMask(GetCurrentProcess(), &process, &system) ||
        process == 0)
        return false;
    int wanted = index % CountBits(process);
    for (DWORD_PTR bit = 1; bit != 0; bit <<= 1) {
        // Only allowed processors count down: with mask 0b1010 and index 3, wanted starts at 1 and
        // bit 3 is chosen.
        if ((process & bit) != 0 && wanted-- == 0)
            return SetThreadAffinityMask(GetCurrentThread(), bit) != 0;
    }
    return false;
}

#else
#include <sched.h>
#include <unistd.h>

int LogicalProcessorCount()
{
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online >= 1 ? static_cast<int>(online) : 1;
}

bool PinCurrentThread(int index)
{
    // A new thread starts with the process's processors: the calling thread's set is theirs.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (index < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    const int count = CPU_COUNT(&allowed);
    // An empty set would make the modulo below divide by zero.
    if (count == 0)
        return false;
    int wanted = index % count;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed) && wanted-- == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return sched_setaffinity(0, sizeof one, &one) == 0;
        }
    }
    return false;
}

#endif
