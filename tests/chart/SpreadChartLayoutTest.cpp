// The spread chart's geometry: every dot on the axis, the outliers on top and the furthest
// named, whatever numbers the reports hold.
#include "chart/SpreadChartLayout.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Feeds ratios to the spread chart's layout and checks the positions it returns. The first test
// runs ordinary, missing and extreme ratios through the same set of rules; the second uses one
// larger group to check drawing order and naming. Both build their data with one helper, whose
// labels follow the position of a ratio in the list.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

SpreadChartData Group(std::vector<double> ratios, std::vector<bool> outliers = {})
{
    SpreadChartData data;
    data.title = "65536 KB copy_mb_s";
    data.ratios = ratios;
    // Without flags given, no ratio is an outlier; the list still gets the length of the ratios.
    data.outliers = outliers.empty() ? std::vector<bool>(ratios.size(), false) : outliers;
    // Labels count from 1, so the ratio at index 33 is node34.json.
    for (size_t i = 0; i < ratios.size(); ++i)
        data.labels.push_back("node" + std::to_string(i + 1) + ".json");
    return data;
}

}  // namespace

TEST(SpreadChartLayout, EveryRatioLiesOnTheAxisAndTheMedianAtOne)
{
    const struct
    {
        const char* what;
        std::vector<double> ratios;
        size_t dots;
    } cases[] = {
        {"close together", {0.999, 1.0, 1.001}, 3},
        {"one far below", {0.3, 0.99, 1.0, 1.01}, 4},
        {"one far above", {1.0, 1.0, 7.5}, 3},
        {"missing ones left out", {kNaN, 1.0, kNaN, 0.95}, 2},
        {"none at all", {kNaN, kNaN}, 0},
        {"beyond any figure", {1.0, 1e308, -kInfinity, kInfinity, 0.0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SpreadChartLayout layout = LayOutSpreadChart(Group(c.ratios), 760, 130);
        ASSERT_EQ(layout.dots.size(), c.dots);
        // The axis spans at least 0.98 to 1.02, even for ratios within 0.001 of 1 or for no dots,
        // so its width is never zero.
        EXPECT_LE(layout.minRatio, 0.98);
        EXPECT_GE(layout.maxRatio, 1.02);
        EXPECT_GE(layout.ticks.size(), 2u);
        // Bounded even where the axis has to reach 1e308; a fixed step would never finish there.
        EXPECT_LE(layout.ticks.size(), 1001u);
        for (const SpreadChartDot& dot : layout.dots) {
            EXPECT_GE(dot.centre.x, layout.left - 1e-9);
            EXPECT_LE(dot.centre.x, layout.right + 1e-9);
            EXPECT_GT(dot.centre.y, layout.top);
            EXPECT_LT(dot.centre.y, layout.bottom);
        }
        // The mark belongs at ratio 1 whatever the list holds: 0.3, 0.99, 1.0 and 1.01 have a
        // median of 0.995, and it still stands at 1.
        EXPECT_NEAR(layout.medianX, layout.X(1), 1e-9);
        EXPECT_LE(layout.lowX, layout.q1X);
        EXPECT_LE(layout.q1X, layout.q3X);
        EXPECT_LE(layout.q3X, layout.highX);
    }
}

TEST(SpreadChartLayout, OutliersAreDrawnLastAndTheFurthestNamed)
{
    std::vector<double> ratios(40, 1.0);
    std::vector<bool> outliers(40, false);
    // Seven outliers at growing distances from 1, on both sides.
    const double far[] = {1.05, 0.93, 1.1, 0.8, 1.3, 0.6, 1.5};
    // Puts the outliers at indexes 3, 8, 13 up to 33, scattered among the plain ones, so the
    // layout has to reorder the dots itself.
    for (size_t k = 0; k < 7; ++k) {
        ratios[3 + 5 * k] = far[k];
        outliers[3 + 5 * k] = true;
    }
    const SpreadChartLayout layout = LayOutSpreadChart(Group(ratios, outliers), 760, 130);
    ASSERT_EQ(layout.dots.size(), 40u);
    for (size_t i = 0; i < 33; ++i)
        EXPECT_FALSE(layout.dots[i].outlier) << i;
    for (size_t i = 33; i < 40; ++i)
        EXPECT_TRUE(layout.dots[i].outlier) << i;
    ASSERT_EQ(layout.names.size(), kSpreadChartNames);
    // Ordered by distance from 1 on either side: 1.5, 0.6, 1.3, 0.8, 1.1. The nearest two, 0.93
    // and 1.05, go unnamed. The list must have kSpreadChartNames entries, as the loop reads that
    // many.
    const char* const furthest[] = {"node34.json", "node29.json", "node24.json", "node19.json", "node14.json"};
    for (size_t n = 0; n < kSpreadChartNames; ++n)
        EXPECT_EQ(layout.names[n].text, furthest[n]);
    EXPECT_NEAR(layout.X(0.6), layout.left, 1e-9);  // the axis reaches the furthest, and no further
    EXPECT_GE(layout.maxRatio, 1.5);
}
