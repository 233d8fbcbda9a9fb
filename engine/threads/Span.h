// Several threads' intervals of one measurement, as one: the slowest thread's own interval
// that a total is counted over, the span from the first start to the last end, and how far
// apart the threads started.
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

// The longest interval on the precise clock (the first of equals), with its own milliseconds.
// The threads start together, so all of them moved their bytes within it: a total over it
// is what the threads did at once, where the span would add the time one thread waited for
// another to start. An empty interval for no intervals.
inline TimedInterval SlowestOf(const std::vector<TimedInterval>& intervals)
{
    TimedInterval slowest = TimedInterval();
    for (size_t i = 0; i < intervals.size(); ++i)
        if (i == 0 || intervals[i].ElapsedNs() > slowest.ElapsedNs())
            slowest = intervals[i];
    return slowest;
}

// The latest start minus the earliest, on the precise clock; 0 for fewer than two.
inline uint64_t StartSkewNs(const std::vector<TimedInterval>& intervals)
{
    if (intervals.empty())
        return 0;
    uint64_t earliest = intervals.front().start.ns;
    uint64_t latest = earliest;
    for (const TimedInterval& interval : intervals) {
        earliest = interval.start.ns < earliest ? interval.start.ns : earliest;
        latest = interval.start.ns > latest ? interval.start.ns : latest;
    }
    return latest - earliest;
}

// One multi-thread measurement's times, as the reports give them.
struct TeamTimes
{
    TimedInterval slowest = TimedInterval();  // the interval a total is counted over
    uint64_t spanNs = 0;
    uint64_t skewNs = 0;
};

inline TeamTimes TeamTimesOf(const std::vector<TimedInterval>& intervals)
{
    TeamTimes times;
    times.slowest = SlowestOf(intervals);
    times.spanNs = SpanOf(intervals).ElapsedNs();
    times.skewNs = StartSkewNs(intervals);
    return times;
}
