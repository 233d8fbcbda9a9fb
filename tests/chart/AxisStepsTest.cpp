// The one linear axis every chart draws: round steps, at most ten ticks, a top that reaches
// the highest figure, and labels that say as much as the step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LinearAxisTest, RangesGiveRoundTicks)
{
    const struct { double highest; int most; double step; int steps; } cases[] = {
        {1875, 10, 500, 4},          // a scan's copy rate
        {100, 10, 20, 5},            // a round figure is the top itself
        {100000, 10, 20000, 5},      // eleven ticks of 10000 would be one too many
        {7, 10, 1, 7},               // one small value
        {0.35, 10, 0.05, 7},
        {3e-9, 10, 5e-10, 6},        // tiny
        {1e-300, 10, 1e-300, 1},     // at the clamp
        {5e-324, 10, 1e-300, 1},     // subnormal
        {1e300, 10, 2e299, 5},       // huge
        {kInf, 10, 2e299, 5},        // drawn as the largest
        {1875, 4, 1000, 2},          // a short axis takes fewer ticks
        {1875, 1, 2000, 1},          // at least 0 and the top
        {1875, 50, 500, 4},          // at most ten whatever is asked
        {0, 10, 1, 1},               // zero span: 0 .. 1
        {-5, 10, 1, 1},              // rates are not negative; if one is, the same
        {kNaN, 10, 1, 1},
    };
    for (const auto& c : cases) {
        const LinearAxis axis = LinearAxisTo(c.highest, c.most);
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.highest << " in " << c.most;
        EXPECT_EQ(axis.steps, c.steps) << c.highest << " in " << c.most;
        EXPECT_DOUBLE_EQ(axis.top, c.step * c.steps) << c.highest;
    }
}

// 1, 2 or 5 times a power of ten.
bool Round(double step)
{
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double factor = step / power;
    for (double round : {1.0, 2.0, 5.0})
        if (std::fabs(factor - round) < 1e-6)
            return true;
    return false;
}

TEST(LinearAxisTest, EveryAxisIsRoundReachesTheFigureAndTakesTheSmallestStepThatFits)
{
    for (double highest = 1e-290; highest < 1e290; highest *= 1.37)
        for (int most = 2; most <= 12; ++most) {
            const LinearAxis axis = LinearAxisTo(highest, most);
            const int fitting = std::min(most, kMostAxisTicks);
            ASSERT_TRUE(Round(axis.step)) << highest << " " << axis.step;
            ASSERT_LE(axis.steps + 1, fitting) << highest << " in " << most;
            ASSERT_GE(axis.top, highest * (1 - 1e-9)) << highest;
            // The next smaller round step would need more ticks than fit.
            const double smaller = axis.step / (Round(axis.step / 2) ? 2 : 2.5);
            ASSERT_GT(std::ceil(highest / smaller - 1e-9) + 1, fitting) << highest << " in " << most;
        }
}

TEST(LinearAxisTest, TicksFitTheRoomForThem)
{
    const struct { double pixels; int ticks; } upright[] = {
        {0, 2}, {kNaN, 2}, {27, 2}, {84, 4}, {292, 10}, {1e9, 10}};
    for (const auto& c : upright)
        EXPECT_EQ(TicksFitting(c.pixels), c.ticks) << c.pixels;

    // Across, "100000" and its gap take 57.6 pixels: 200 pixels hold two steps of 50000, 600
    // pixels five of 20000.
    EXPECT_EQ(LinearAxisAcross(100000, 200, 7.2).step, 50000);
    EXPECT_EQ(LinearAxisAcross(100000, 600, 7.2).step, 20000);
    EXPECT_EQ(LinearAxisAcross(100000, 1, 7.2).steps, 1);  // no room: 0 and the top
}

TEST(AxisTickTextTest, LabelsSayWhatTheStepResolves)
{
    const struct { double value, step; const char* text; } cases[] = {
        {2000, 500, "2000"}, {0, 500, "0"},   {0.35, 0.05, "0.35"}, {0.1, 0.05, "0.10"},
        {0.4, 0.2, "0.4"},   {1.5, 0.5, "1.5"}, {3 * 0.1, 0.1, "0.3"}, {3e-9, 5e-10, "3e-09"},
        {1e300, 2e299, "1e+300"}, {2.5e15, 5e14, "2.5e+15"}, {kNaN, 1, "0"}, {kInf, 1, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisTickText(c.value, c.step), c.text) << c.value << " by " << c.step;
}

}  // namespace
