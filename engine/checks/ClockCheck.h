// What a clock can time: the smallest step it takes and whether it ever goes back, read off a
// bounded run of readings. For the precise clock and for the program's whole-ms clock alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ClockCheck
{
    uint64_t resolutionNs = 0;  // the smallest forward step seen; 0 when the clock never moved
    bool monotonic = true;      // no reading was below the one before it
    int readings = 0;           // readings taken, the first one included
    int steps = 0;              // forward steps seen (readings above the one before)
};

// When to stop reading: after maxReadings readings, once the forward steps add up to
// maxSpanNs, or once wantedSteps steps were seen, whichever comes first. The count bound
// ends the check also for a clock that never moves.
struct ClockCheckBounds
{
    int maxReadings;
    uint64_t maxSpanNs;
    int wantedSteps;
};

// The precise clock moves every few nanoseconds: a thousand steps within 10 ms are plenty.
const ClockCheckBounds kPreciseClockBounds = {1000000, 10000000, 1000};
// The whole-ms clock may step by 15.6 ms (Windows' system time): a few steps within 100 ms.
const ClockCheckBounds kMillisecondClockBounds = {10000000, 100000000, 3};

// Reads a clock of nanoseconds (ReadPreciseNs) until the bounds stop it; a reading below the
// one before is a step back. The steps it sees
// include the cost of a reading, so the resolution is what the clock can time, never finer.
ClockCheck CheckPreciseClock(const std::function<uint64_t()>& readNs,
                             const ClockCheckBounds& bounds = kPreciseClockBounds);

// The same for a clock of whole milliseconds (ReadClockMs): readings are modulo 2^32, so a
// step across the wrap is a step forward, and a difference of 2^31 or more one back.
ClockCheck CheckMillisecondClock(const std::function<uint32_t()>& readMs,
                                 const ClockCheckBounds& bounds = kMillisecondClockBounds);

// One sentence for each fault found ('clock' names it: "the precise clock"): a clock that
// went back, one that never moved. Nothing for a sound clock.
std::vector<std::string> ClockCheckWarnings(const std::string& clock, const ClockCheck& check);
