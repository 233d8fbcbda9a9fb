// The clocks on Windows: the performance counter. The engine's only use of <windows.h>.
#include "engine/Clock.h"

#include <windows.h>

namespace {

uint64_t CounterTicks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<uint64_t>(now.QuadPart);
}

uint64_t CounterFrequency()
{
    static const uint64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<uint64_t>(f.QuadPart);
    }();
    return frequency;
}

// ticks at 'perSecond' as 'unitsPerSecond' units, split so that the product cannot overflow.
uint64_t Scale(uint64_t ticks, uint64_t perSecond, uint64_t unitsPerSecond)
{
    return ticks / perSecond * unitsPerSecond + ticks % perSecond * unitsPerSecond / perSecond;
}

uint64_t StartTicks()
{
    static const uint64_t start = CounterTicks();
    return start;
}

// Taken during static initialisation, so "since start" means since the program started.
const uint64_t g_start = StartTicks();

}  // namespace

uint32_t ReadClockMs()
{
    return static_cast<uint32_t>(Scale(CounterTicks() - StartTicks(), CounterFrequency(), 1000));
}

uint64_t ReadPreciseNs()
{
    return Scale(CounterTicks(), CounterFrequency(), 1000000000u);
}

PreciseClockInfo DescribePreciseClock()
{
    return {"QueryPerformanceCounter", 1e9 / static_cast<double>(CounterFrequency())};
}
