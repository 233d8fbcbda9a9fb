// Tests of the chart geometry: slot width, scale, bars, axis step and labels.
#include "chart/ChartLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

// A result table with the given rates; texts are irrelevant to the geometry.
struct Rates
{
    CResultEntry entries[kResultCapacity];

    // Expects at most kResultCapacity rates: the loop does not check the bound.
    explicit Rates(const std::vector<float>& rates)
    {
        for (size_t i = 0; i < rates.size(); ++i)
            entries[i].m_fRate = rates[i];
    }
};

ChartGeometry GeometryFor(int cx, int cy, const std::vector<float>& rates)
{
    // The geometry keeps nothing of the table, so the table may go when it returns.
    const Rates table(rates);
    return ComputeChartGeometry(cx, cy, table.entries, static_cast<int>(rates.size()));
}

// Asks for each label by its index, which gives the plain rule that the walk below is compared
// with. Its cost grows with the label count, so the test with an infinite maximum reads the count
// alone and leaves this out.
std::vector<ChartLabel> RuleLabels(const ChartGeometry& geometry)
{
    std::vector<ChartLabel> labels;
    const uint32_t count = ChartLabelCount(geometry);
    for (uint32_t i = 0; i < count; ++i)
        labels.push_back(ChartLabelAt(geometry, i));
    return labels;
}

// Runs the walk until Next returns false; that last call adds no label.
std::vector<ChartLabel> VisibleLabels(const ChartGeometry& geometry)
{
    std::vector<ChartLabel> labels;
    VisibleChartLabels walk(geometry);
    ChartLabel label;
    while (walk.Next(label))
        labels.push_back(label);
    return labels;
}

void ExpectSameLabels(const std::vector<ChartLabel>& expected,
                      const std::vector<ChartLabel>& actual)
{
    // A fatal check, so that the loop cannot index past the end of the shorter list.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].value, actual[i].value) << "label " << i;
        EXPECT_EQ(expected[i].y, actual[i].y) << "label " << i;
    }
}

} // namespace

TEST(ChartLayout, ExampleGeometry)
{
    // The slot is (640 - 10) / 3 = 210, the baseline 400 - 50 = 350, and the scale height 350 - 5
    // = 345. The label limit is the maximum plus 1.
    const ChartGeometry g = GeometryFor(640, 400, {120.5f, 80.25f, 40.0f});
    EXPECT_EQ(3, g.count);
    EXPECT_EQ(210, g.slotWidth);
    EXPECT_EQ(120.5f, g.maximum);
    EXPECT_EQ(350, g.baseline);
    EXPECT_EQ(345, g.scaleHeight);
    EXPECT_EQ(20u, g.step);
    EXPECT_EQ(121.5f, g.labelLimit);

    // Entry 1 starts at 210: left is 210 + 210 / 10 + 10 = 241, right 210 + 4 * 210 / 5 = 378, and
    // the texts are at 210 + 210 / 20 + 10 = 230.
    const ChartBar bar = ComputeChartBar(g, 1, 80.25f);
    EXPECT_EQ(241, bar.left);
    EXPECT_EQ(378, bar.right);
    EXPECT_EQ(120, bar.top);  // 350 - 229.76..., truncated
    EXPECT_EQ(350, bar.bottom);
    EXPECT_EQ(230, bar.textX);
    EXPECT_EQ(360, bar.captionY);
    EXPECT_EQ(380, bar.rateY);
}

TEST(ChartLayout, LabelsTruncateTowardZero)
{
    const ChartGeometry g = GeometryFor(640, 400, {120.5f, 80.25f, 40.0f});
    const std::vector<ChartLabel> labels = RuleLabels(g);
    // Each y is 342 - 345 * value / 120.5. For 120 that is -1.57, which truncates to -1 where
    // rounding down would give -2.
    const int expectedY[] = {342, 284, 227, 170, 112, 55, -1};
    ASSERT_EQ(7u, labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
    {
        EXPECT_EQ(20u * i, labels[i].value);
        EXPECT_EQ(expectedY[i], labels[i].y) << "value " << labels[i].value;
    }
}

TEST(ChartLayout, AxisStepByMaximum)
{
    // The step is 10 for each hundred begun, at least 10 and at most 100: 650 begins the seventh
    // hundred and gives 70. An exact hundred still belongs to the smaller step, so the cases stand
    // in pairs around such edges.
    const struct { float maximum; uint32_t step; } cases[] = {
        {0.0f, 10}, {100.0f, 10}, {100.5f, 20}, {200.0f, 20}, {650.0f, 70}, {700.0f, 70},
        {700.5f, 80}, {800.0f, 80}, {800.5f, 90}, {900.0f, 90}, {900.5f, 100},
        {1000.0f, 100}, {1000.5f, 100}, {31250000.0f, 100},
        {std::numeric_limits<float>::infinity(), 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step, ChartAxisStep(c.maximum)) << "M = " << c.maximum;
}

TEST(ChartLayout, LabelCountsFollowStepAndLimit)
{
    // Labels run from 0 in whole steps while they are below the maximum plus 1. With 750 the step
    // is 80: 720 is in, 800 is past 751.
    const struct { float maximum; uint32_t count; uint32_t last; } cases[] = {
        {100.0f, 11, 100},   // s = 10: 0 .. 100
        {100.5f, 6, 100},    // s = 20: 0 .. 100
        {1250.0f, 13, 1200}, // s = 100: 0 .. 1200
        {750.0f, 10, 720},   // s = 80: 0 .. 720
        {1000.0f, 11, 1000}, // s = 100, limit 1001
    };
    for (const auto& c : cases)
    {
        const ChartGeometry g = GeometryFor(640, 400, {c.maximum});
        const std::vector<ChartLabel> labels = RuleLabels(g);
        ASSERT_EQ(c.count, labels.size()) << "M = " << c.maximum;
        EXPECT_EQ(c.last, labels.back().value) << "M = " << c.maximum;
    }
}

TEST(ChartLayout, NarrowSlots)
{
    // W = 60, four entries: w = 12, bar 0 between 9 and 11, texts at 10.
    ChartGeometry g = GeometryFor(60, 400, {1, 2, 3, 4});
    EXPECT_EQ(12, g.slotWidth);
    ChartBar bar = ComputeChartBar(g, 0, 1);
    // 12 / 10 + 10 = 11, but 4 * 12 / 5 = 9: the fixed 10 pixels on the left do not shrink with
    // the slot, so the left edge ends up beyond the right one.
    EXPECT_EQ(11, bar.left);
    EXPECT_EQ(9, bar.right);
    EXPECT_EQ(10, bar.textX);

    // W = 10: w = 0, every bar between 0 and 10, every text at 10.
    g = GeometryFor(10, 400, {1, 2});
    EXPECT_EQ(0, g.slotWidth);
    bar = ComputeChartBar(g, 1, 2);
    EXPECT_EQ(10, bar.left);
    EXPECT_EQ(0, bar.right);
    EXPECT_EQ(10, bar.textX);
}

TEST(ChartLayout, NegativeSlotWidthWrapsAsUnsigned)
{
    // W = 5, one entry: w = -5, seen as 4294967291 by the unsigned fractions.
    ChartGeometry g = GeometryFor(5, 400, {1});
    EXPECT_EQ(-5, g.slotWidth);
    ChartBar bar = ComputeChartBar(g, 0, 1);
    EXPECT_EQ(429496739, bar.left);    // 4294967291 / 10 + 10
    EXPECT_EQ(858993455, bar.right);   // (4 * 4294967291 mod 2^32) / 5
    EXPECT_EQ(214748374, bar.textX);   // 4294967291 / 20 + 10

    // W = 5, two entries: w = -2 (toward zero); entry 1 starts at i*w = 2^32 - 2.
    g = GeometryFor(5, 400, {1, 2});
    EXPECT_EQ(-2, g.slotWidth);
    bar = ComputeChartBar(g, 1, 2);
    EXPECT_EQ(429496737, bar.left);    // 4294967294 + 429496729 + 10 - 2^32
    EXPECT_EQ(858993455, bar.right);   // 4294967294 + 858993457 - 2^32
    EXPECT_EQ(214748372, bar.textX);   // 4294967294 + 214748364 + 10 - 2^32

    // Extreme client sizes wrap instead of overflowing.
    g = GeometryFor(std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), {1});
    EXPECT_EQ(2147483638, g.slotWidth);
    EXPECT_EQ(2147483598, g.baseline);
}

TEST(ChartLayout, LowClientAreaDrawsBelowTheBaseline)
{
    // H = 40: B = -10, scale height -15, so bars and labels go downward.
    const ChartGeometry g = GeometryFor(640, 40, {10.0f, 5.0f});
    EXPECT_EQ(-10, g.baseline);
    EXPECT_EQ(5, ComputeChartBar(g, 0, 10.0f).top);
    EXPECT_EQ(-2, ComputeChartBar(g, 1, 5.0f).top);  // -10 + 7.5, toward zero
    const std::vector<ChartLabel> labels = RuleLabels(g);
    // A maximum of 10 gives step 10 and limit 11, so the labels are 0 and 10. The first is 8 above
    // the baseline, at -18, and the second 15 further down, at -3.
    ASSERT_EQ(2u, labels.size());
    EXPECT_EQ(-18, labels[0].y);
    EXPECT_EQ(-3, labels[1].y);
}

TEST(ChartLayout, LargestRateReachesTheTop)
{
    // The largest rate must give exactly 5 at each height: a quotient slightly off could make
    // 4.99, which truncates to 4. 3.0e38 is close to the largest float, so multiplying it by the
    // scale height in single precision would overflow.
    const float rates[] = {0.001f, 1.0f, 37.3f, 120.5f, 999.99f, 1250.0f, 31250000.0f, 3.0e38f};
    // At 55 the baseline is 5 and the scale height 0, the lowest area in which bars do not turn
    // downward.
    for (int cy = 55; cy <= 3000; cy += 7)
    {
        for (float rate : rates)
        {
            const ChartGeometry g = GeometryFor(640, cy, {rate / 2, rate, rate});
            ASSERT_EQ(5, ComputeChartBar(g, 1, rate).top) << "H " << cy << " rate " << rate;
            ASSERT_EQ(5, ComputeChartBar(g, 2, rate).top) << "H " << cy << " rate " << rate;
        }
    }
}

TEST(ChartLayout, MaximumReplacedOnlyByGreaterRates)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN comes first as well as last: if it were taken as the maximum, 7 would never replace
    // it, since comparisons with NaN are false.
    EXPECT_EQ(7.0f, GeometryFor(640, 400, {nan, 7.0f, nan}).maximum);
    EXPECT_EQ(0.0f, GeometryFor(640, 400, {-3.0f, nan}).maximum);
    EXPECT_EQ(0.0f, GeometryFor(640, 400, {-0.0f, 0.0f}).maximum);
}

TEST(ChartLayout, ZeroRateGivesAFlatBar)
{
    const ChartGeometry g = GeometryFor(640, 400, {50.0f, 0.0f});
    EXPECT_EQ(350, ComputeChartBar(g, 1, 0.0f).top);
}

TEST(ChartLayout, NoPositiveRateFlatBarsAndOneLabel)
{
    // With a maximum of 0 the ratio of rate to maximum has no value, yet the bars must stay on the
    // baseline. The limit is 1, so 0 is the one label.
    const ChartGeometry g = GeometryFor(640, 400, {0.0f, -3.0f});
    EXPECT_EQ(0.0f, g.maximum);
    EXPECT_EQ(350, ComputeChartBar(g, 0, 0.0f).top);
    EXPECT_EQ(350, ComputeChartBar(g, 1, -3.0f).top);
    const std::vector<ChartLabel> labels = VisibleLabels(g);
    ASSERT_EQ(1u, labels.size());
    EXPECT_EQ(0u, labels[0].value);
    EXPECT_EQ(342, labels[0].y);
}

TEST(ChartLayout, CorruptRatesStayDefined)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    ChartGeometry g = GeometryFor(640, 400, {nan, 100.0f, -inf});
    // A NaN top converts to 0. For a rate of minus infinity the height is subtracted from the
    // baseline, which gives plus infinity and so the largest int.
    EXPECT_EQ(0, ComputeChartBar(g, 0, nan).top);
    EXPECT_EQ(std::numeric_limits<int>::max(), ComputeChartBar(g, 2, -inf).top);

    // An infinite maximum: the label loop ends where v would wrap, on one row.
    g = GeometryFor(640, 400, {inf, 100.0f});
    // The multiples of 100 that fit in 32 bits, 0 to 4294967200, are 42949673 labels. Divided by
    // an infinite maximum they all fall on y 342, and the walk returns the last of them.
    EXPECT_EQ(0xFFFFFFFFu / 100 + 1, ChartLabelCount(g));
    EXPECT_EQ(350, ComputeChartBar(g, 1, 100.0f).top);
    const std::vector<ChartLabel> labels = VisibleLabels(g);
    ASSERT_EQ(1u, labels.size());
    EXPECT_EQ(4294967200u, labels[0].value);
    EXPECT_EQ(342, labels[0].y);
}

TEST(ChartLayout, TruncateToInt32Saturates)
{
    EXPECT_EQ(112, TruncateToInt32(112.95));
    EXPECT_EQ(-1, TruncateToInt32(-1.57));
    // Still in range once the fraction is cut off; the next case is out of range, where a plain
    // cast would be undefined.
    EXPECT_EQ(2147483647, TruncateToInt32(2147483647.9));
    EXPECT_EQ(2147483647, TruncateToInt32(1e300));
    // Written as a difference because 2147483648 does not fit an int, so its negation would not be
    // an int constant.
    EXPECT_EQ(-2147483647 - 1, TruncateToInt32(-2147483648.9));
    EXPECT_EQ(-2147483647 - 1, TruncateToInt32(-std::numeric_limits<double>::infinity()));
    EXPECT_EQ(0, TruncateToInt32(std::numeric_limits<double>::quiet_NaN()));
}

TEST(ChartLayout, VisibleLabelsAreTheRuleForDistinctRows)
{
    // Few enough labels that no two share a row: even 5000 has 51 labels, about 7 pixels apart.
    // Here the walk must leave nothing out.
    const float maxima[] = {0.5f, 100.0f, 100.5f, 120.5f, 777.0f, 1250.0f, 5000.0f};
    for (float maximum : maxima)
    {
        const ChartGeometry g = GeometryFor(640, 400, {maximum});
        ExpectSameLabels(RuleLabels(g), VisibleLabels(g));
    }
}

TEST(ChartLayout, HugeMaximumKeepsTheLastLabelOfEachRow)
{
    // A 0 ms cache stage: hundreds of labels per row. Both directions of the scale.
    for (int cy : {400, 40})
    {
        // Step 100 puts about 906 labels on each of 345 rows at height 400, and over 20000 on each
        // of 15 rows at height 40.
        const ChartGeometry g = GeometryFor(640, cy, {31250000.0f, 12.0f});
        const std::vector<ChartLabel> rule = RuleLabels(g);
        // The limit M + 1 rounds back to M in single precision, so 31250000 itself is out.
        ASSERT_EQ(312500u, rule.size());

        std::vector<ChartLabel> lastOfRow;
        for (size_t i = 0; i < rule.size(); ++i)
        {
            // The end is tested first, so rule[i + 1] is not read past the last label, which
            // closes its row.
            if (i + 1 == rule.size() || rule[i + 1].y != rule[i].y)
                lastOfRow.push_back(rule[i]);
        }
        const std::vector<ChartLabel> visible = VisibleLabels(g);
        ExpectSameLabels(lastOfRow, visible);
        EXPECT_LE(visible.size(), 400u);
        for (size_t i = 1; i < visible.size(); ++i)
            ASSERT_NE(visible[i - 1].y, visible[i].y);
        EXPECT_EQ(31249900u, visible.back().value);
    }
}

TEST(ChartLayout, CountOutsideTheTableIsClamped)
{
    CResultEntry entries[kResultCapacity];
    for (int i = 0; i < kResultCapacity; ++i)
        entries[i].m_fRate = static_cast<float>(i);
    EXPECT_EQ(0, ComputeChartGeometry(640, 400, entries, -1).count);
    // Without entries the count is 0 whatever the caller passes, so nothing is read through the
    // null pointer.
    EXPECT_EQ(0, ComputeChartGeometry(640, 400, nullptr, 3).count);
    const ChartGeometry g = ComputeChartGeometry(640, 400, entries, 1000);
    EXPECT_EQ(kResultCapacity, g.count);
    EXPECT_EQ(6, g.slotWidth);
    // Each rate equals its index, so a maximum of 99 shows that reading went to the last entry and
    // no further.
    EXPECT_EQ(99.0f, g.maximum);
    // An empty table has no labels at all, not even the 0 that a table of zero rates gets.
    EXPECT_EQ(0u, ChartLabelCount(ComputeChartGeometry(640, 400, entries, 0)));
}
