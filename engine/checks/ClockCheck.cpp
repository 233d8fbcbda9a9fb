// The clock checks: a bounded run of readings, judged step by step.
#include "engine/checks/ClockCheck.h"

#include <cstdint>

namespace {

// 'stepNs' gives the signed difference of two readings in nanoseconds (negative: back).
template <typename Reading, typename Step>
ClockCheck CheckClock(const std::function<Reading()>& read, Step stepNs,
                      const ClockCheckBounds& bounds)
{
    ClockCheck check;
    // The first reading only gives the loop something to compare with, so it is taken whatever the
    // bounds say.
    Reading previous = read();
    check.readings = 1;
    uint64_t spanNs = 0;
    while (check.readings < bounds.maxReadings && spanNs < bounds.maxSpanNs &&
           check.steps < bounds.wantedSteps) {
        const Reading current = read();
        ++check.readings;
        const int64_t step = stepNs(previous, current);
        // Moves on after a step back too, so one jump is counted once: readings 100, 90, 95 give
        // one step back and then a forward step of 5.
        previous = current;
        if (step < 0) {
            check.monotonic = false;
        } else if (step > 0) {
            const uint64_t forward = static_cast<uint64_t>(step);
            // The resolution starts at 0, which no forward step could undercut, so the first step
            // has to be taken unconditionally.
            if (check.steps == 0 || forward < check.resolutionNs)
                check.resolutionNs = forward;
            ++check.steps;
            spanNs += forward;
        }
    }
    return check;
}

}  // namespace

ClockCheck CheckPreciseClock(const std::function<uint64_t()>& readNs,
                             const ClockCheckBounds& bounds)
{
    // Nanoseconds in 64 bits do not wrap in centuries: a lower reading is a step back.
    return CheckClock<uint64_t>(readNs, [](uint64_t before, uint64_t after) -> int64_t {
        // Only the sign of a backward step is used, so -1 stands for any size. Subtracting first
        // would wrap to a huge unsigned value.
        if (after < before)
            return -1;
        const uint64_t step = after - before;
        // A step too large for the signed type is capped, which keeps it positive; otherwise it
        // could be taken for a step back.
        return step > uint64_t(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(step);
    }, bounds);
}

ClockCheck CheckMillisecondClock(const std::function<uint32_t()>& readMs,
                                 const ClockCheckBounds& bounds)
{
    return CheckClock<uint32_t>(readMs, [](uint32_t before, uint32_t after) {
        // The unsigned difference wraps modulo 2^32 and is then read as signed: from 4294967295 to
        // 4 it is 5, giving 5000000 ns. Widening to 64 bits before the multiplication keeps the
        // largest difference from overflowing.
        return static_cast<int64_t>(static_cast<int32_t>(after - before)) * 1000000;
    }, bounds);
}

std::vector<std::string> ClockCheckWarnings(const std::string& clock, const ClockCheck& check)
{
    std::vector<std::string> warnings;
    if (!check.monotonic)
        warnings.push_back(clock + " went back during its check: an interval it times may come "
                                   "out too short, or wrap to a huge one");
    if (check.steps == 0)
        warnings.push_back(clock + " did not move in " + std::to_string(check.readings) +
                           " readings: it cannot time anything shorter than that");
    return warnings;
}
