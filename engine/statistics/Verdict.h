// What a median ratio with its interval says: faster, slower or no clear difference.
#pragma once

#include "engine/statistics/MedianRatio.h"

enum class Verdict
{
    Faster,
    Slower,
    Same,  // the interval holds 1: no clear difference
};

// Which way a figure is better: rates (MB/s) are better higher, times and latencies lower.
enum class Better
{
    Higher,
    Lower,
};

// The candidate against the baseline: Same when the interval holds 1, otherwise faster or
// slower by which side of 1 the whole interval lies and which way the figure is better.
// A ratio without an interval has no verdict: Same.
Verdict VerdictOf(const MedianRatio& ratio, Better better);

// "faster", "slower", "same": the words the reports store.
const char* VerdictName(Verdict verdict);
