// The median time of a piece of work over some rounds, for the benchmarks of whole commands.
#pragma once

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/statistics/SampleSummary.h"

// 'work' returns false when it failed: the time is NaN then, as no figure was obtained.
template <typename Work>
double MedianSeconds(int rounds, Work work)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        if (!work())
            return NAN;
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return MedianOf(times);
}
