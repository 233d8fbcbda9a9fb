// The one logarithmic mapping of the size, chains and latency axes: equal ratios take equal
// lengths, the whole powers within the range are the ticks, and a range of one value divides
// by nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/LogScale.h"

namespace {

// Checks the logarithmic scale through tables of cases: value to pixel, pixels per power, the
// whole powers in a range, and the ticks made from decades. A scale is written as base, low, high,
// then the pixel of the low end and the pixel of the high end. The same unusable ranges (zero or
// negative low end, NaN, infinity) recur in several tables because each function has its own
// answer for them: the middle pixel, a length of 0 or an empty list.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LogScaleTest, ValuesMapToPixelsByTheirRatios)
{
    // From 4 to 64 are four doublings over 520 pixels, 130 each, so 8 lies at 64 + 130 = 194 and
    // 2, one doubling below the range, at -66: values outside are not clamped. An upward axis has
    // its low end at the larger pixel. Where the range is unusable the value is ignored and the
    // answer is the mean of the two pixels, as (356 + 56) / 2 = 206.
    const struct { const char* what; LogScale scale; double value; double pixel; } cases[] = {
        {"sizes: low end", {LogBase::Two, 4, 64, 64, 584}, 4, 64},
        {"sizes: high end", {LogBase::Two, 4, 64, 64, 584}, 64, 584},
        {"sizes: geometric middle", {LogBase::Two, 4, 64, 64, 584}, 16, 324},
        {"sizes: a doubling is a quarter", {LogBase::Two, 4, 64, 64, 584}, 8, 194},
        {"sizes: below the range, left of it", {LogBase::Two, 4, 64, 64, 584}, 2, -66},
        {"latency upward: low end at the bottom", {LogBase::Ten, 1, 100, 356, 56}, 1, 356},
        {"latency upward: high end at the top", {LogBase::Ten, 1, 100, 356, 56}, 100, 56},
        {"latency upward: geometric middle", {LogBase::Ten, 1, 100, 356, 56}, 10, 206},
        {"fractions of a nanosecond", {LogBase::Ten, 0.01, 1, 0, 200}, 0.1, 100},
        {"one value: the middle", {LogBase::Two, 8, 8, 64, 584}, 8, 324},
        {"one value, another asked: the middle", {LogBase::Ten, 5, 5, 356, 56}, 50, 206},
        {"zero low end: the middle", {LogBase::Two, 0, 64, 0, 100}, 4, 50},
        {"negative low end: the middle", {LogBase::Ten, -1, 10, 0, 100}, 4, 50},
        {"NaN end: the middle", {LogBase::Ten, 1, kNaN, 0, 100}, 4, 50},
        {"infinite end: the middle", {LogBase::Two, 1, kInf, 0, 100}, 4, 50},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.scale.Pixel(c.value), c.pixel, 1e-9) << c.what;
}

TEST(LogScaleTest, PixelsPerPowerAreTheLengthOfADoublingOrADecade)
{
    // The sign follows the direction of the pixels: three decades from 400 to 100 give -300 / 3 =
    // -100. Callers that want a length must expect negative values. A range of one value gives 0
    // here, not a division by zero.
    const struct { LogScale scale; double pixels; } cases[] = {
        {{LogBase::Two, 4, 64, 64, 584}, 130},
        {{LogBase::Ten, 1, 1000, 400, 100}, -100},  // upward: pixels fall as values rise
        {{LogBase::Two, 8, 8, 0, 100}, 0},
        {{LogBase::Ten, 0, 10, 0, 100}, 0},
        {{LogBase::Ten, kNaN, 10, 0, 100}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.scale.PixelsPerPower(), c.pixels, 1e-9) << c.scale.low << " .. " << c.scale.high;
}

TEST(LogScaleTest, WholePowersWithinTheRange)
{
    // The ends are inclusive with a small tolerance: 4 * (1 + 1e-12) is just above 4, yet exponent
    // 2 is still listed. Without it, a rounding error in a range's end would lose the tick there.
    // Exponents may be negative, and an empty list is a valid answer.
    const struct { const char* what; LogBase base; double low, high; std::vector<int> exponents; } cases[] = {
        {"sizes between powers", LogBase::Two, 3, 40, {2, 3, 4, 5}},
        {"ends on powers are in", LogBase::Two, 4, 64, {2, 3, 4, 5, 6}},
        {"a rounding error past an end is in", LogBase::Two, 4 * (1 + 1e-12), 64 * (1 - 1e-12), {2, 3, 4, 5, 6}},
        {"below one", LogBase::Two, 0.5, 2, {-1, 0, 1}},
        {"decades", LogBase::Ten, 0.05, 2000, {-1, 0, 1, 2, 3}},
        {"no power within", LogBase::Ten, 2, 9, {}},
        {"one value on a power", LogBase::Two, 8, 8, {3}},
        {"reversed", LogBase::Two, 64, 4, {}},
        {"zero low end", LogBase::Two, 0, 4, {}},
        {"NaN", LogBase::Ten, kNaN, 10, {}},
        {"infinite", LogBase::Ten, 1, kInf, {}},
    };
    // The extra parentheses around the scale keep the macro from splitting its braces at the
    // commas.
    for (const auto& c : cases)
        EXPECT_EQ((LogScale{c.base, c.low, c.high, 0, 100}.WholePowers()), c.exponents) << c.what;
}

TEST(LogScaleTest, WholePowersOverEveryDoubleStayABoundedList)
{
    // From -300 to 300 with both ends counted makes 601.
    const std::vector<int> decades = LogScale{LogBase::Ten, 1e-300, 1e300, 0, 100}.WholePowers();
    ASSERT_EQ(decades.size(), 601u);
    EXPECT_EQ(decades.front(), -300);
    // The smallest subnormal is 2^-1074. The largest double lies just below 2^1024, but its
    // logarithm rounds to 1024, so the list has to stop at 1023: 2^1024 is not a finite double.
    const std::vector<int> doublings =
        LogScale{LogBase::Two, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), 0, 100}
            .WholePowers();
    // front() and back() are undefined on an empty list, hence the assertion first.
    ASSERT_FALSE(doublings.empty());
    EXPECT_EQ(doublings.front(), -1074);
    EXPECT_EQ(doublings.back(), 1023);
}

TEST(LogScaleTest, PowersOfEitherBase)
{
    // Compared to within a few units in the last place, since 0.01 has no exact binary form.
    const struct { LogBase base; int exponent; double value; } cases[] = {
        {LogBase::Two, 10, 1024}, {LogBase::Two, 0, 1}, {LogBase::Two, -1, 0.5},
        {LogBase::Ten, 3, 1000},  {LogBase::Ten, -2, 0.01},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PowerOf(c.base, c.exponent), c.value) << c.exponent;
}

TEST(LogScaleTest, DecadeTicksAreOneTwoAndFiveUpToTheLastDecadesOne)
{
    // Exponents -1 and 1 also bring in decade 0 between them. The last decade gives its 1 alone,
    // so the list ends at 10, not 50.
    const std::vector<double> values = {0.1, 0.2, 0.5, 1, 2, 5, 10};
    for (const bool labelTwoAndFive : {false, true}) {
        const std::vector<DecadeTick> ticks = DecadeTicks({-1, 1}, labelTwoAndFive);
        ASSERT_EQ(ticks.size(), values.size());
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_DOUBLE_EQ(ticks[i].value, values[i]);
            // Turning the labels off keeps the ticks at 2 and 5 and clears their flag. Positions
            // 0, 3 and 6 are the decades 0.1, 1 and 10.
            EXPECT_EQ(ticks[i].labelled, labelTwoAndFive || i % 3 == 0) << values[i];
        }
    }
}

}  // namespace
