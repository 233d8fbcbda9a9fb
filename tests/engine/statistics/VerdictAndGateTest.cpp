// The verdict and the regression gate on a ratio's interval, at and around their edges.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/statistics/RegressionGate.h"
#include "engine/statistics/Verdict.h"

namespace {

// Feeds hand-made intervals to VerdictOf and JudgeByGate, so no sampling is involved and each edge
// can be hit exactly. Both functions decide by where the whole interval lies, not by the ratio in
// its middle, and touching an edge counts as not being beyond it. They part ways when there is no
// interval: the verdict falls back to Same, while a gate with a threshold reports NoInterval.
MedianRatio Interval(double low, double high)
{
    MedianRatio r;
    r.ratio = (low + high) / 2;
    r.low = low;
    r.high = high;
    r.hasInterval = true;
    return r;
}

// Leaves hasInterval at its default and sets the bounds to NaN, as CompareMedians does when it
// gives no interval. A comparison with NaN is false, so code that skipped the flag would silently
// take its fallback branch.
MedianRatio WithoutInterval(double ratio)
{
    MedianRatio r;
    r.ratio = ratio;
    r.low = r.high = std::nan("");
    r.noInterval = "too few runs";
    return r;
}

}  // namespace

TEST(Verdict, TheIntervalsSideOfOneAndTheFiguresDirection)
{
    struct Case { MedianRatio ratio; Better better; Verdict verdict; };
    // The same interval appears with both directions because a ratio above 1 is good for a rate
    // and bad for a duration. The last row has a ratio of 1.5 but no interval, and the ratio alone
    // must not earn a verdict.
    const Case cases[] = {
        {Interval(1.02, 1.10), Better::Higher, Verdict::Faster},  // more MB/s
        {Interval(1.02, 1.10), Better::Lower, Verdict::Slower},   // more nanoseconds
        {Interval(0.90, 0.98), Better::Higher, Verdict::Slower},
        {Interval(0.90, 0.98), Better::Lower, Verdict::Faster},
        {Interval(0.97, 1.03), Better::Higher, Verdict::Same},
        {Interval(1.00, 1.20), Better::Higher, Verdict::Same},    // touching 1 holds it
        {Interval(0.80, 1.00), Better::Lower, Verdict::Same},
        {WithoutInterval(1.5), Better::Higher, Verdict::Same},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerdictOf(c.ratio, c.better), c.verdict) << c.ratio.low << " .. " << c.ratio.high;
    EXPECT_STREQ(VerdictName(Verdict::Faster), "faster");
    EXPECT_STREQ(VerdictName(Verdict::Slower), "slower");
    EXPECT_STREQ(VerdictName(Verdict::Same), "same");
}

TEST(RegressionGate, FailsOnlyWhenTheWholeIntervalLiesBeyond)
{
    // The first threshold is the lowest acceptable ratio and the second the highest; nullopt
    // switches that side off.
    const RegressionGate below = {0.95, std::nullopt};
    const RegressionGate above = {std::nullopt, 1.05};
    const RegressionGate both = {0.95, 1.05};
    struct Case { MedianRatio ratio; RegressionGate gate; GateResult result; };
    // To fail below, the interval's high end must be under the threshold: 0.94 is under 0.95 and
    // fails, while 0.95 itself passes. Above, the low end decides in the same way. A gate without
    // thresholds passes even a ratio that has no interval, since it asks nothing; with a threshold
    // set, the missing interval is reported rather than passed.
    const Case cases[] = {
        {Interval(0.90, 0.94), below, GateResult::FailsBelow},
        {Interval(0.90, 0.95), below, GateResult::Pass},   // touches the threshold
        {Interval(0.90, 1.20), below, GateResult::Pass},   // the ratio alone would fail
        {Interval(1.06, 1.10), above, GateResult::FailsAbove},
        {Interval(1.05, 1.10), above, GateResult::Pass},
        {Interval(1.06, 1.10), below, GateResult::Pass},
        {Interval(0.90, 0.94), both, GateResult::FailsBelow},
        {Interval(1.06, 1.10), both, GateResult::FailsAbove},
        {Interval(0.96, 1.04), both, GateResult::Pass},
        {Interval(0.50, 0.60), RegressionGate(), GateResult::Pass},
        {WithoutInterval(0.5), below, GateResult::NoInterval},
        {WithoutInterval(0.5), RegressionGate(), GateResult::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeByGate(c.ratio, c.gate), c.result) << c.ratio.low << " .. " << c.ratio.high;
}
