// Timing one scan measurement: the kernel is called with a growing count until one call
// lasts long enough to be measured well.
#pragma once

#include <cstdint>

#include "engine/MeasurementServices.h"

// A call of the kernel and how long it took.
struct TimedCall
{
    uint64_t count;  // what the kernel was asked to do (repeats, groups of loads)
    uint64_t ns;     // on the precise clock
};

const uint64_t kScanMinimumNs = 20000000;  // 20 ms

// The count to try after a call of 'count' lasted 'ns' and was too short: aimed 30 % beyond
// the minimum from that time, growing at least twofold and at most a thousandfold, and never
// beyond maximumCount.
uint64_t NextCount(uint64_t count, uint64_t ns, uint64_t minimumNs, uint64_t maximumCount);

// Calls timeOnce(count), which runs the kernel 'count' and says how long that took on the
// precise clock, from 'count' upwards (NextCount) until a call lasts at least minimumNs (or
// the count reaches maximumCount); that call is the measurement, the shorter ones before it
// warm the caches up.
template <typename TimeOnce>
TimedCall RepeatUntilLongEnough(TimeOnce&& timeOnce, uint64_t count, uint64_t minimumNs,
                                uint64_t maximumCount)
{
    if (count < 1)
        count = 1;
    for (;;) {
        const uint64_t ns = timeOnce(count);
        if (ns >= minimumNs || count >= maximumCount)
            return {count, ns};
        count = NextCount(count, ns, minimumNs, maximumCount);
    }
}

// RepeatUntilLongEnough with kernel(count) in the timed bracket of 'services', and nothing
// else in it.
template <typename Kernel>
TimedCall TimeAtLeast(Kernel&& kernel, MeasurementServices& services, uint64_t count,
                      uint64_t minimumNs, uint64_t maximumCount)
{
    return RepeatUntilLongEnough(
        [&](uint64_t n) {
            const ClockReading start = services.BeginTimed();
            kernel(n);
            return services.EndTimed(start).ElapsedNs();
        },
        count, minimumNs, maximumCount);
}
