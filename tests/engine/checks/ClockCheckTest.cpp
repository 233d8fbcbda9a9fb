// The clock checks on scripted clocks: what the readings show, and when the check stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/checks/ClockCheck.h"

namespace {

// Gives the scripted readings in order, then repeats the last one for ever.
template <typename Reading>
struct Script
{
    // Must hold at least one reading, since the last one is looked up at size() - 1.
    std::vector<Reading> readings;
    // Counts the calls and keeps growing past the end of the script, so a test can see exactly how
    // often the clock was read.
    size_t next = 0;

    Reading operator()()
    {
        const Reading value = readings[next < readings.size() ? next : readings.size() - 1];
        ++next;
        return value;
    }
};

}  // namespace

TEST(ClockCheck, PreciseClockResolutionIsTheSmallestForwardStep)
{
    struct Case
    {
        const char* what;
        // Each case ends its check by the number of these readings, so the repeated last value is
        // not reached.
        std::vector<uint64_t> readings;
        uint64_t resolutionNs;
        bool monotonic;
        // Counts forward steps only; equal readings and steps back add nothing.
        int steps;
    };
    // The readings 50, 80, 81, 95, 300 give steps of 30, 1, 14 and 205, so the resolution is 1 ns
    // after 4 steps. In 500, 520, 510, 530 the step of -10 is left out and both steps of 20 count.
    const Case cases[] = {
        {"steady 100 ns steps, repeated readings between",
         {1000, 1000, 1100, 1100, 1100, 1200, 1300}, 100, true, 3},
        {"uneven steps: the smallest counts", {50, 80, 81, 95, 300}, 1, true, 4},
        {"a step back is no step and spoils monotonicity", {500, 520, 510, 530}, 20, false, 2},
        {"never moves", {7, 7, 7}, 0, true, 0},
        {"no wrap: from 2^64 - 1 to 0 is a step back", {18446744073709551615ull, 0, 10}, 10,
         false, 1},
    };
    for (const Case& c : cases) {
        Script<uint64_t> clock{c.readings};
        // The bounds are the count of readings, the span in nanoseconds and the steps wanted. The
        // last two are set beyond what the scripts reach, so the count is what stops the check.
        const ClockCheckBounds bounds = {static_cast<int>(c.readings.size()), 1000000000, 1000};
        // std::ref keeps the check on this very clock. With a copy, clock.next would stay 0 and
        // the last expectation would fail.
        const ClockCheck check = CheckPreciseClock(std::ref(clock), bounds);
        EXPECT_EQ(check.resolutionNs, c.resolutionNs) << c.what;
        EXPECT_EQ(check.monotonic, c.monotonic) << c.what;
        EXPECT_EQ(check.steps, c.steps) << c.what;
        EXPECT_EQ(check.readings, static_cast<int>(c.readings.size())) << c.what;
        EXPECT_EQ(clock.next, c.readings.size()) << c.what << ": read more than it counted";
    }
}

TEST(ClockCheck, MillisecondClockStepsInWholeMillisecondsAcrossTheWrap)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> readings;
        uint64_t resolutionNs;
        bool monotonic;
    };
    // Differences are taken in 32 bits, so 4294967295 to 0 is a step of 1 ms. From 6 to 2147483654
    // is exactly 2^31, which already counts as backwards. Steps of 16, 15 and 16 ms give a
    // resolution of 15 ms.
    const Case cases[] = {
        {"1 ms ticks", {0, 0, 1, 1, 2, 3}, 1000000, true},
        {"system-time steps of 15 and 16 ms", {100, 100, 116, 116, 131, 147}, 15000000, true},
        {"the wrap is a step forward", {4294967294u, 4294967295u, 0, 1}, 1000000, true},
        {"a step of 2^31 or more is a step back", {5, 6, 2147483654u}, 1000000, false},
        {"a plain step back", {40, 41, 39, 40}, 1000000, false},
    };
    for (const Case& c : cases) {
        Script<uint32_t> clock{c.readings};
        const ClockCheckBounds bounds = {static_cast<int>(c.readings.size()), 1000000000000ull, 1000};
        const ClockCheck check = CheckMillisecondClock(std::ref(clock), bounds);
        EXPECT_EQ(check.resolutionNs, c.resolutionNs) << c.what;
        EXPECT_EQ(check.monotonic, c.monotonic) << c.what;
    }
}

TEST(ClockCheck, EachBoundStopsTheReadings)
{
    // A clock that moves 10 ns at every reading.
    uint64_t now = 0;
    // The clock moves before it answers, so the first reading is 10.
    const auto ticking = [&now]() { return now += 10; };
    struct Case
    {
        const char* what;
        ClockCheckBounds bounds;
        int readings;
    };
    // The first reading is not a step, so 4 steps take 5 readings. A span of 100 ns runs from the
    // reading 10 to the reading 110, which is the eleventh.
    const Case cases[] = {
        {"the count", {25, 1000000, 1000}, 25},
        {"the span: 10 steps of 10 ns reach 100 ns", {1000, 100, 1000}, 11},
        {"the steps wanted", {1000, 1000000, 4}, 5},
    };
    for (const Case& c : cases) {
        now = 0;
        const ClockCheck check = CheckPreciseClock(ticking, c.bounds);
        EXPECT_EQ(check.readings, c.readings) << c.what;
        EXPECT_EQ(check.resolutionNs, 10u) << c.what;
    }

    // A clock that never moves stops at the count, whatever the span asks.
    const ClockCheck stuck = CheckMillisecondClock([]() { return 42u; }, {5000, 100000000, 3});
    // Neither the span of 100 ms nor the 3 steps can be reached when the clock stands still, so
    // the count is what guarantees an end.
    EXPECT_EQ(stuck.readings, 5000);
    EXPECT_EQ(stuck.steps, 0);
}

TEST(ClockCheck, WarningsNameTheFault)
{
    // The monotonic field keeps its default here, and that default must count as sound for the
    // list of warnings to be empty.
    ClockCheck sound;
    sound.resolutionNs = 20;
    sound.readings = 1001;
    sound.steps = 1000;
    EXPECT_TRUE(ClockCheckWarnings("the precise clock", sound).empty());

    ClockCheck backwards = sound;
    backwards.monotonic = false;
    EXPECT_EQ(ClockCheckWarnings("the precise clock", backwards),
              std::vector<std::string>{
                  "the precise clock went back during its check: an interval it times may come "
                  "out too short, or wrap to a huge one"});

    // Both steps and resolution stay at their defaults. The single warning expected shows that a
    // stuck clock is not also reported as going back.
    ClockCheck stuck;
    stuck.readings = 5000;
    EXPECT_EQ(ClockCheckWarnings("the whole-millisecond clock", stuck),
              std::vector<std::string>{"the whole-millisecond clock did not move in 5000 "
                                       "readings: it cannot time anything shorter than that"});
}
