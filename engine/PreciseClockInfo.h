// What the precise clock is: its name, its resolution and the step it takes in practice.
#pragma once
#include <cstdint>

struct PreciseClockInfo
{
    const char* name;      // "QueryPerformanceCounter" or "CLOCK_MONOTONIC"
    double resolutionNs;   // one tick of the counter, or what clock_getres says
};

PreciseClockInfo DescribePreciseClock();

// The smallest non-zero difference seen between consecutive readings of the precise clock
// within 'samples' tries (0 when it never moved): what one tick is worth in practice.
uint64_t SmallestPreciseStepNs(int samples);
