// The 20-tick rule and the warnings of the whole-ms figures that break it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/checks/TickRule.h"

// Checks the rule that an interval is too short to trust when it lasts under 20 ticks of its
// clock, and the sentences built on that rule. The first test covers the bare comparison, and the
// later ones cover stage times in whole milliseconds, precise intervals and stored rates. An empty
// string means that no warning is due.
TEST(TickRule, UnderTwentyTicksOfTheClock)
{
    struct Case { uint64_t intervalNs; uint64_t resolutionNs; bool under; };
    // With both values at 2^64 - 1 the interval is one tick, so the answer is true. A plain 64-bit
    // product of 20 and the resolution would wrap to 2^64 - 20, which is below the interval, and
    // give false.
    const Case cases[] = {
        {0, 1000000, true},
        {19999999, 1000000, true},
        {20000000, 1000000, false},          // exactly 20 ticks is enough
        {312499999, 15625000, true},         // Windows' system-time tick
        {312500000, 15625000, false},
        {380, 20, true},
        {400, 20, false},
        {1000, 0, false},                    // no known resolution: no judgement
        {18446744073709551615ull, 18446744073709551615ull, true},  // no overflow
        {18446744073709551615ull, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnderMinimumTicks(c.intervalNs, c.resolutionNs), c.under)
            << c.intervalNs << " ns at " << c.resolutionNs << " ns a tick";
}

TEST(TickRule, StageWarningSaysToUseThePreciseFigure)
{
    struct Case { uint32_t elapsedMs; uint64_t resolutionNs; const char* warning; };
    // 296 ms is under 20 * 15.625 = 312.5 ms, so it is warned about although it would be plenty
    // for a 1 ms clock. The tick is named only where it differs from the 1 ms the sentence already
    // implies.
    const Case cases[] = {
        {3, 1000000,
         "the L1 stage lasted 3 ms: under 20 ticks of the whole-millisecond clock; use its "
         "precise figure"},
        {0, 1000000,
         "the L1 stage lasted 0 ms: under 20 ticks of the whole-millisecond clock; use its "
         "precise figure"},
        {20, 1000000, ""},
        {4000000000u, 1000000, ""},  // the product in nanoseconds needs 64 bits
        {296, 15625000,
         "the L1 stage lasted 296 ms: under 20 ticks of the whole-millisecond clock (15.63 ms a "
         "tick); use its precise figure"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MillisecondStageWarning("the L1 stage", c.elapsedMs, c.resolutionNs), c.warning)
            << c.elapsedMs << " ms";
}

TEST(TickRule, PreciseIntervalWarningSaysEvenThatIsCoarse)
{
    struct Case { uint64_t intervalNs; uint64_t resolutionNs; const char* warning; };
    // At 100 ns a tick the limit is 2000 ns, so 1500 is coarse and 2000 is not. A resolution of 0
    // means it is unknown and gives no warning.
    const Case cases[] = {
        {1500, 100,
         "the L1 stage lasted 1.500 us: under 20 ticks of the precise clock (100 ns a tick); "
         "even its precise figure is coarse"},
        {2000, 100, ""},
        {540000, 20, ""},
        {540000, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreciseIntervalWarning("the L1 stage", c.intervalNs, c.resolutionNs), c.warning)
            << c.intervalNs << " ns";
}

TEST(TickRule, StoredRateWarningPointsAtThePreciseRate)
{
    struct Case { double stored; uint32_t elapsedMs; double precise; const char* warning; };
    // The closing factor is the stored rate over the precise one, to three digits: 1953125 / 36170
    // = 54.0 and 9765.625 / 9120.44 = 1.07. When the precise rate is NaN there is no better figure
    // to point to, so the sentence changes. At 20 ms the rule is met and the stored rate stands.
    const Case cases[] = {
        // cache --l1 1 --l2 2: 19.53125 MB in a 0 ms reading.
        {1953125, 0, 36170,
         "the L1 stage's stored 1953125 MB/s comes from a 0 ms reading, under 20 ticks of the "
         "whole-millisecond clock: the precise figure, 36170 MB/s, is the one to use (the stored "
         "one is 54.0 times it)"},
        {9765.625, 2, 9120.44,
         "the L1 stage's stored 9766 MB/s comes from a 2 ms reading, under 20 ticks of the "
         "whole-millisecond clock: the precise figure, 9120 MB/s, is the one to use (the stored "
         "one is 1.07 times it)"},
        {1953125, 0, NAN,
         "the L1 stage's stored 1953125 MB/s comes from a 0 ms reading, under 20 ticks of the "
         "whole-millisecond clock, and the precise clock gave no figure for it: neither is a rate "
         "to use"},
        {976.5625, 20, 950, ""},
    };
    // The resolution is fixed at 1 ms for the whole table, which puts the limit at 20 ms.
    for (const Case& c : cases)
        EXPECT_EQ(StoredRateWarning("the L1 stage", c.stored, c.elapsedMs, 1000000, c.precise),
                  c.warning)
            << c.stored << " MB/s from " << c.elapsedMs << " ms";
}
