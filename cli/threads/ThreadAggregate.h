// One measurement made by several threads at once, as one figure: all their bytes over the
// span from the first start to the last end.
#pragma once

#include <cstdint>
#include <vector>

#include "cli/runs/ClockRecorder.h"
#include "engine/ResultTable.h"

// One thread's two readings around its kernel call.
struct ThreadInterval
{
    ClockReading start;
    ClockReading end;
};

// From the earliest start to the latest end, both judged by the precise clock; the
// milliseconds are those read beside these two precise readings (modulo 2^32, as the program
// takes them). Nothing for no intervals.
TimedInterval SpanOf(const std::vector<ThreadInterval>& intervals);

// How a test's rate text shows its rate: the digits of the stored single-precision value
// (cache and transfer width tests), or of the double it was rounded from (the sweep).
enum class RateDigits
{
    Stored,
    Double,
};

// The result entry of a measurement that 'threads' threads made at once, each moving
// 'megabytes', over 'spanMs': the rate follows the program's rule for all of their megabytes,
// and the texts are those of one thread's own entry ('own', which took ownMs) with its time
// and rate replaced by the span and the aggregate rate, written with the same digits.
CResultEntry AggregateEntry(const CResultEntry& own, uint32_t ownMs, double megabytes,
                            int threads, uint32_t spanMs, RateDigits digits);
