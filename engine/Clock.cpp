// ReadClockMs on Windows (performance counter) and POSIX (monotonic clock).
#include "engine/Clock.h"

#ifdef _WIN32
#include <windows.h>

namespace {

struct CounterStart
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    CounterStart()
    {
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
    }
};

const CounterStart& Origin()
{
    static const CounterStart origin;
    return origin;
}

// Taken during static initialisation, so "since start" means since the program started.
const CounterStart& g_origin = Origin();

}  // namespace

uint32_t ReadClockMs()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const uint64_t ticks = static_cast<uint64_t>(now.QuadPart - Origin().start.QuadPart);
    const uint64_t perSecond = static_cast<uint64_t>(Origin().frequency.QuadPart);
    // Split so that ticks * 1000 cannot overflow.
    const uint64_t ms = ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
    return static_cast<uint32_t>(ms);
}

#else
#include <time.h>

namespace {

uint64_t MonotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t Origin()
{
    static const uint64_t origin = MonotonicNs();
    return origin;
}

// Taken during static initialisation, so "since start" means since the program started.
const uint64_t g_origin = Origin();

}  // namespace

uint32_t ReadClockMs()
{
    return static_cast<uint32_t>((MonotonicNs() - Origin()) / 1000000u);
}

#endif
