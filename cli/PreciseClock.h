// The high-resolution clock that the runner reads beside the program's millisecond clock.
#pragma once

#include <cstdint>
#include <string>

// Nanoseconds on a steady clock (the performance counter on Windows, CLOCK_MONOTONIC
// elsewhere), from an arbitrary origin. Only differences of readings mean anything.
uint64_t ReadPreciseNs();

struct PreciseClockInfo
{
    std::string name;      // "QueryPerformanceCounter" or "CLOCK_MONOTONIC"
    double resolutionNs;   // one tick of the counter, or what clock_getres says
};

PreciseClockInfo DescribePreciseClock();

// The smallest non-zero difference seen between consecutive readings of 'clock' within
// 'samples' tries (0 when it never moved): what one tick is worth in practice.
uint64_t SmallestStepNs(uint64_t (*clock)(), int samples);
