// Timing one scan measurement: the kernel is called with a growing count until one call
// lasts long enough to be measured well.
#pragma once

#include <cstdint>

// A call of the kernel and how long it took.
struct TimedCall
{
    uint64_t count;  // what the kernel was asked to do (repeats, groups of loads)
    uint64_t ns;     // on the precise clock
};

const uint64_t kScanMinimumNs = 20000000;  // 20 ms

// Calls kernel(count) between two readings of clockNs(), from 'count' upwards, until a call
// lasts at least minimumNs (or the count reaches maximumCount); that call is the measurement,
// the shorter ones before it warm the caches up. Each next count aims 30 % beyond the minimum
// from the last call's time, growing at least twofold and at most a thousandfold.
template <typename Kernel, typename Clock>
TimedCall TimeAtLeast(Kernel&& kernel, Clock&& clockNs, uint64_t count, uint64_t minimumNs,
                      uint64_t maximumCount)
{
    if (count < 1)
        count = 1;
    for (;;) {
        const uint64_t start = clockNs();
        kernel(count);
        const uint64_t ns = clockNs() - start;
        if (ns >= minimumNs || count >= maximumCount)
            return {count, ns};
        double factor = ns == 0 ? 1000.0 : 1.3 * static_cast<double>(minimumNs) / static_cast<double>(ns);
        factor = factor < 2.0 ? 2.0 : (factor > 1000.0 ? 1000.0 : factor);
        const double next = static_cast<double>(count) * factor + 1.0;
        count = next >= static_cast<double>(maximumCount) ? maximumCount : static_cast<uint64_t>(next);
    }
}
