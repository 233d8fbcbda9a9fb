// Every chart and axis over figures no measurement gives: subnormals, numbers near double's
// largest, infinities, NaN, zero and negatives. Each once looped in its ticks while memory
// grew, or cast a number beyond int; now each draws a bounded picture with finite places
// and short labels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"
#include "chart/BandwidthChart.h"
#include "chart/HeatMap.h"
#include "chart/LatencyChartLayout.h"
#include "chart/ScanChartLayout.h"
#include "cli/chart/OverlayChart.h"
#include "cli/chart/ReadableBarChart.h"
#include "cli/chart/SvgDocument.h"
#include "cli/loaded/LoadedChart.h"

namespace {

// Runs each figure of kExtremes through the axis helpers, the layouts and the SVG charts, and
// checks bounds rather than exact pictures. ExpectTicks judges the ticks of a layout and ExpectSvg
// a finished picture; both take the figure only to name it when a check fails. The last two tests
// use fixed inputs instead: one counts the points a loaded chart draws, the other compares axis
// labels word for word.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// 5e-324 is the smallest subnormal, and min() is the smallest normal number above 0, not the most
// negative one. Doubling 1.7e308 already overflows to infinity. The 1 is an ordinary figure that
// must pass the same checks.
const double kExtremes[] = {
    5e-324, std::numeric_limits<double>::min(), 1e-300, 1e-9, 0.004, 1, 1e15, 1e18, 1e300,
    1.7e308, std::numeric_limits<double>::max(), kInf, -kInf, kNaN, 0, -5, -1.7e308,
};

// A picture far larger than any chart's few hundred parts means a tick loop ran away.
const size_t kMostSvgBytes = 1 << 20;

// 'most' is the bound of the axis in question. At least one tick is required too, so an axis may
// not answer a bad figure by staying blank.
void ExpectTicks(const std::vector<ChartTick>& ticks, size_t most, double value)
{
    EXPECT_GE(ticks.size(), 1u) << value;
    EXPECT_LE(ticks.size(), most) << value;
    for (const ChartTick& tick : ticks) {
        EXPECT_TRUE(std::isfinite(tick.position)) << value << " " << tick.label;
        EXPECT_LE(tick.label.size(), 24u) << value << " " << tick.label;
        EXPECT_EQ(tick.label.find("nan"), std::string::npos) << value;
        EXPECT_EQ(tick.label.find("inf"), std::string::npos) << value;
    }
}

// The whole text is searched, so a title, unit or name passed to a chart here must not contain
// "nan" or "inf" itself.
void ExpectSvg(const std::string& svg, double value, const char* chart)
{
    SCOPED_TRACE(chart);
    EXPECT_EQ(svg.compare(0, 5, "<?xml"), 0) << value;
    EXPECT_LT(svg.size(), kMostSvgBytes) << value;
    EXPECT_EQ(svg.find("nan"), std::string::npos) << value;
    EXPECT_EQ(svg.find("inf"), std::string::npos) << value;
    // These are the digits of the smallest 32-bit int, which a cast of a too large double commonly
    // yields. Without the sign, the search finds them after a minus as well.
    EXPECT_EQ(svg.find("2147483648"), std::string::npos) << value;
}

TEST(ExtremeChartTest, AxisStepsAreRoundAndFewWhateverTheFigure)
{
    for (double value : kExtremes) {
        // The step must be usable even for infinity, NaN, 0 and negatives, because callers divide
        // by it and count with it.
        const double step = NiceStep(value);
        EXPECT_TRUE(std::isfinite(step) && step > 0) << value;
        const int steps = StepsToReach(value, step);
        EXPECT_GE(steps, 1) << value;
        EXPECT_LE(steps, 10) << value;  // the step is at least the figure, or clamped to it
        EXPECT_TRUE(std::isfinite(steps * step)) << value;
        const double readable = AxisStep(value);
        EXPECT_TRUE(std::isfinite(readable) && readable > 0) << value;
        if (std::isfinite(value) && value > 0 && value <= kAxisLargest) {
            // Taking off 1e-9 keeps a rounding error from adding a tick: a quotient of
            // 5.0000000001 counts as 5, not 6.
            EXPECT_LE(std::ceil(value / readable - 1e-9), kMaxAxisTicks) << value;
        }

        // Low and high are the same figure here, yet the range must span at least one decade, or a
        // log axis would have no width to divide by.
        const Decades decades = DecadesAround(value, value);
        EXPECT_LT(decades.first, decades.last) << value;
        EXPECT_GE(decades.first, -300) << value;
        EXPECT_LE(decades.last, 300) << value;
    }
    // Steps past the bound stop at it rather than run on.
    EXPECT_EQ(StepsToReach(1e300, 1e-300), kMostAxisSteps);
    // A step is rounded up to the next round number, 0.3 to 0.5, and one already round is kept.
    EXPECT_EQ(NiceStep(0.3), 0.5);
    EXPECT_EQ(NiceStep(2.0), 2.0);
    EXPECT_EQ(StepsToReach(10, 2), 5);
}

TEST(ExtremeChartTest, ScanAndLatencyLayoutsStayBounded)
{
    for (double value : kExtremes) {
        ScanChartData data;
        // Ordinary figures such as 1000 and 2.5 stand beside the extreme one, so one scale has to
        // hold both.
        data.points = {{4, value, value, value}, {8, 1000, value, kNaN}, {16, value, 2.5, value}};
        data.levels = {{1, 8, 16}};
        const ScanChartLayout scan = LayOutScanChart(data, 640, 400);
        // An axis of n steps has n + 1 ticks, counting the one at its start.
        ExpectTicks(scan.copyTicks, kMostAxisSteps + 1, value);
        // The bound allows three ticks for each of the 601 powers of ten from -300 to 300, the
        // range DecadesAround keeps to.
        ExpectTicks(scan.latencyTicks, 3 * 601, value);
        EXPECT_TRUE(std::isfinite(scan.maxMBs) && scan.maxMBs > 0) << value;
        // The lower end must be above 0 because a logarithm is taken of it, and below the upper
        // end so that the scale has a width.
        EXPECT_TRUE(std::isfinite(scan.minNs) && scan.minNs > 0 && scan.minNs < scan.maxNs) << value;
        // A point may be left out of a line, but one that is drawn must have finite coordinates.
        for (const ChartPoint& p : scan.copyLine)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << value;
        for (const ChartPoint& p : scan.latencyLine)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << value;

        const LatencyChartLayout latency =
            LayOutLatencyChart({{"a", {{1, value}, {2, 3.0}}}, {"b", {{4, value}}}}, 640, 400);
        ExpectTicks(latency.nsTicks, 3 * 601, value);
        for (const LatencyChartLine& line : latency.lines)
            for (const ChartPoint& p : line.points)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << value;
    }
}

TEST(ExtremeChartTest, SvgChartsStayBounded)
{
    for (double value : kExtremes) {
        OverlayData bars;
        bars.title = "t";
        bars.unit = "MB/s";
        bars.barNames = {"L1", "L2"};
        // Bars fill the last list of a series and leave its points empty; the scan overlay below
        // does the reverse. Series B has no ordinary figure at all.
        bars.series = {{"A", {}, {value, 100}}, {"B", {}, {value, value}}};
        ExpectSvg(OverlayChartSvg(bars, 640, 400), value, "overlay bars");

        OverlayData scans;
        scans.scan = true;
        scans.series = {{"A", {{4, value, value}, {8, 100, 2}}, {}}};
        ExpectSvg(OverlayChartSvg(scans, 640, 400), value, "overlay scans");

        ExpectSvg(ReadableBarChartSvg({{"a", value}, {"b", 100}}, "MB/s", 640, 400), value, "readable bars");

        LoadedLatency loaded;
        loaded.kernel = "read";
        loaded.idle.smallNs = {value, value, value, 1};
        LoadedStep step;
        step.bandwidthMiBs = value;
        step.smallNs = {value, value, value, 1};
        // With a single step there is no second point to give the curve a range.
        loaded.steps = {step};
        ExpectSvg(LoadedChartSvg(loaded, 640, 400), value, "loaded");

        BandwidthChartData bandwidth;
        bandwidth.groups = {"L1", "memory"};
        bandwidth.kernels = {"read-32", "read-64", "copy"};
        // One row per group and one column per kernel: two rows of three.
        bandwidth.mibs = {{value, 100, value}, {value, value, 5}};
        // The chart is drawn onto a page, and the text exists only once Render is called. Each
        // drawing gets a page of its own, so a failure belongs to one chart.
        SvgDocument page(640, 400);
        DrawBandwidthChart(page, bandwidth, 640, 400);
        ExpectSvg(page.Render(), value, "bandwidth");

        HeatMapPair maps;
        maps.margin = 40;
        maps.left = {"a", "a", "ns", {{"0", "1"}, {{0, value}, {value, 3}}, {}}, 0.25};
        maps.right = {"b", "b", "MiB/s", {{"0", "1"}, {{value, value}, {2, 0}}, {}}, 0.25};
        SvgDocument heat(640, 400);
        DrawHeatMapPair(heat, maps, 640, 400);
        ExpectSvg(heat.Render(), value, "heat maps");
    }
}

// A loaded step without a bandwidth (a window the clock saw no time in) or without a latency
// has no point on its curve, rather than one at 0.
TEST(ExtremeChartTest, LoadedStepsWithoutAFigureHaveNoPoint)
{
    LoadedLatency loaded;
    loaded.kernel = "read";
    loaded.idle.smallNs = {80, 80, 80, 1};
    const struct
    {
        double mibs, ns;
        uint32_t delayNs;
    } steps[] = {{1000, 120, 0}, {kNaN, 100, 2000}, {500, kNaN, 5000}, {200, 90, 10000}};
    // The first and last steps are complete. The second lacks its bandwidth and the third its
    // latency, so two of the four can be drawn.
    for (const auto& s : steps) {
        LoadedStep step;
        step.delayNs = s.delayNs;
        step.bandwidthMiBs = s.mibs;
        step.smallNs = {s.ns, s.ns, s.ns, 1};
        loaded.steps.push_back(step);
    }
    const std::string svg = LoadedChartSvg(loaded, 640, 400);
    size_t dots = 0;
    // Searching from one past the last find moves the loop on; from the same place it would find
    // the same circle forever.
    for (size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
        ++dots;
    EXPECT_EQ(dots, 2u) << svg;
    // Labels give the delay in microseconds, so 10000 ns reads 10.0 us. The angle brackets tie the
    // match to a whole label: without them, "0.0 us" would also be found inside "10.0 us".
    EXPECT_NE(svg.find(">0.0 us<"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">10.0 us<"), std::string::npos) << svg;
    // A step without a point must lose its label too.
    EXPECT_EQ(svg.find(">2.0 us<"), std::string::npos) << svg;
    EXPECT_EQ(svg.find(">5.0 us<"), std::string::npos) << svg;
}

TEST(ExtremeChartTest, AxisNumbersAreNeverCut)
{
    // Each value is given with its text on a linear axis and on a log axis. The two differ only
    // for small figures, which a linear axis rounds to 0. Very large ones switch to an exponent,
    // while fifteen whole digits are still written out in full.
    const struct
    {
        double value;
        const char* axis;
        const char* logAxis;
    } cases[] = {
        {0, "0", "0"},
        {12.5, "12.5", "12.5"},
        {-0.25, "-0.25", "-0.25"},
        {0.001, "0", "0.001"},  // two decimals on a linear axis; a log axis has no 0
        {1e-300, "0", "1e-300"},
        {1e59, "1e+59", "1e+59"},
        {1.7e308, "1.7e+308", "1.7e+308"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {kNaN, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AxisNumberText(c.value), c.axis) << c.value;
        if (!std::isnan(c.value)) {
            EXPECT_EQ(LogAxisText(c.value), c.logAxis) << c.value;
        }
    }
}

}  // namespace
