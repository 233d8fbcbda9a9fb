// Several threads' intervals of one measurement, as one: from the first start to the last end.
#pragma once

#include <vector>

#include "engine/MeasurementServices.h"

// The earliest start and the latest end, both judged by the precise clock; the milliseconds
// are those read beside these two (their difference modulo 2^32, as the program takes it).
// An empty interval for no intervals.
inline TimedInterval SpanOf(const std::vector<TimedInterval>& intervals)
{
    if (intervals.empty())
        return TimedInterval();
    TimedInterval span = intervals.front();
    for (const TimedInterval& interval : intervals) {
        if (interval.start.ns < span.start.ns)
            span.start = interval.start;
        if (interval.end.ns > span.end.ns)
            span.end = interval.end;
    }
    return span;
}
