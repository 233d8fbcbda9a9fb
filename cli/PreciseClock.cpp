// ReadPreciseNs on Windows (performance counter) and POSIX (monotonic clock).
#include "cli/PreciseClock.h"

#ifdef _WIN32
#include <windows.h>

namespace {

uint64_t CounterFrequency()
{
    // The frequency is fixed while the system runs, so it is asked for once, at the first call.
    static const uint64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<uint64_t>(f.QuadPart);
    }();
    return frequency;
}

}  // namespace

uint64_t ReadPreciseNs()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // At 10,000,000 ticks a second, 25,000,003 ticks give 2 whole seconds and 5,000,003 ticks
    // over: 2,000,000,000 + 500,000,300 ns.
    const uint64_t ticks = static_cast<uint64_t>(now.QuadPart);
    const uint64_t perSecond = CounterFrequency();
    // Split so that ticks * 10^9 cannot overflow.
    return ticks / perSecond * 1000000000u + ticks % perSecond * 1000000000u / perSecond;
}

PreciseClockInfo DescribePreciseClock()
{
    return {"QueryPerformanceCounter", 1e9 / static_cast<double>(CounterFrequency())};
}

#else
#include <time.h>

uint64_t ReadPreciseNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The seconds are widened before the multiplication, which would overflow a 32-bit time_t
    // after 2 seconds.
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

PreciseClockInfo DescribePreciseClock()
{
    timespec resolution = {};
    clock_getres(CLOCK_MONOTONIC, &resolution);
    return {"CLOCK_MONOTONIC",
            static_cast<double>(resolution.tv_sec) * 1e9 + static_cast<double>(resolution.tv_nsec)};
}

#endif

uint64_t SmallestStepNs(uint64_t (*clock)(), int samples)
{
    // 0 means "no step yet" and cannot be mistaken for a step, as zero steps are skipped. Readings
    // 100, 100, 400, 500 give steps 0, 300, 100 and the answer 100.
    uint64_t smallest = 0;
    uint64_t previous = clock();
    for (int i = 0; i < samples; ++i) {
        const uint64_t now = clock();
        const uint64_t step = now - previous;
        if (step != 0 && (smallest == 0 || step < smallest))
            smallest = step;
        previous = now;
    }
    return smallest;
}
