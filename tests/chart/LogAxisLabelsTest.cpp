// The logarithmic ns axes label 2 and 5 of each decade only where a decade has room for three
// labels; the decades themselves are always labelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/LatencyChartLayout.h"
#include "chart/ScanChartLayout.h"

namespace {

std::vector<std::string> Labels(const std::vector<ChartTick>& ticks)
{
    std::vector<std::string> labels;
    for (const ChartTick& tick : ticks)
        labels.push_back(tick.label);
    return labels;
}

TEST(LogAxisLabelsTest, TwoAndFiveOnlyWhereTheDecadesAreTall)
{
    const std::vector<std::string> all = {"1", "2", "5", "10", "20", "50", "100"};
    const std::vector<std::string> decades = {"1", "", "", "10", "", "", "100"};
    const struct { int height; bool tall; } cases[] = {{400, true}, {8000, true}, {200, false}, {250, false}};
    for (const auto& c : cases) {
        ScanChartData scan;
        scan.points = {{4, 1000, 3}, {64, 900, 40}};
        EXPECT_EQ(Labels(LayOutScanChart(scan, 640, c.height).latencyTicks), c.tall ? all : decades) << c.height;
        const LatencyChartLayout latency = LayOutLatencyChart({{"a", {{1, 3.0}, {8, 40.0}}}}, 640, c.height);
        EXPECT_EQ(Labels(latency.nsTicks), c.tall ? all : decades) << c.height;
    }
}

}  // namespace
