// The scan chart's title and legend at every canvas size the command line accepts: inside the
// canvas, clear of each other and of the plot where the curves are, and naming the kernel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart/ScanChartLayout.h"

namespace {

// Lays out the scan chart for a grid of canvas sizes, kernel names and curve sets, and compares
// the boxes of title, legend and plot. The layout gives boxes for the legend but just strings for
// the title, so the test works out the title's boxes from an assumed width per character. A second
// test pins the exact words, in the wide form and the narrow one. NaN stands for a latency that
// was not measured.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

ScanChartData Scan(const std::string& kernel, bool huge)
{
    ScanChartData data;
    data.kernel = kernel;
    // Doubling from 4 to 262144 makes 17 points. Starting above 1 matters, as log2(1) is 0 and
    // would divide by zero. The bandwidth falls from 10000 at 4 KB to about 1111 at the end while
    // the latency rises from 3 to 19, so the two curves run in opposite directions.
    for (uint32_t kb = 4; kb <= 262144; kb *= 2)
        data.points.push_back({kb, 20000.0 / std::log2(kb), 1 + std::log2(kb), huge ? 1 + std::log2(kb) / 2 : kNaN});
    data.levels = {{1, 32, 48}, {2, 1024, 1280}, {3, 32768, 32768}};
    return data;
}

bool Apart(const ChartBox& a, const ChartBox& b)
{
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

// Exact on purpose: touching the canvas edge is allowed, passing it by a fraction is not.
bool Inside(const ChartBox& box, int width, int height)
{
    return box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
}

TEST(ScanChartLegendTest, StaysClearOfThePlotAndInsideTheCanvasAtEverySize)
{
    const struct { int width, height; } sizes[] = {
        {200, 200}, {200, 8000}, {8000, 200}, {240, 320}, {320, 240}, {400, 300},
        {640, 400}, {500, 400}, {1000, 300}, {8000, 8000}};
    // The empty name is the default kernel, and 60 characters are more than a narrow title can
    // hold on one line.
    const std::string kernels[] = {"", "mix-3:1-512", "copy-nt-32", std::string(60, 'k')};
    // An estimate from the font size, not a measured text width; the legend check below uses the
    // same share with its own font size.
    const double titleCharacter = kScanChartCharacterShare * kScanChartTitleSize;
    for (const auto& size : sizes)
        for (const std::string& kernel : kernels)
            for (bool huge : {false, true}) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + kernel +
                             (huge ? " huge" : ""));
                const ScanChartLayout c = LayOutScanChart(Scan(kernel, huge), size.width, size.height);
                const ChartBox plot = {c.left, c.top, c.right, c.bottom};
                // With top and bottom swapped or equal, the overlap test could call anything apart
                // from the plot, so the checks below would prove nothing.
                ASSERT_LT(c.top, c.bottom);
                EXPECT_LE(c.bottom, size.height);
                // The fifth entry belongs to the huge-page latency, present when its figures are
                // numbers.
                ASSERT_EQ(c.legend.size(), huge ? 5u : 4u);
                for (size_t i = 0; i < c.legend.size(); ++i) {
                    const ScanLegendEntry& entry = c.legend[i];
                    EXPECT_TRUE(Inside(entry.box, size.width, size.height)) << entry.words;
                    EXPECT_TRUE(Apart(entry.box, plot)) << entry.words;
                    for (size_t j = 0; j < i; ++j)
                        EXPECT_TRUE(Apart(entry.box, c.legend[j].box)) << entry.words << " / " << c.legend[j].words;
                    // The words fit the box they were given.
                    EXPECT_GE(entry.box.right - entry.box.left,
                              kScanChartCharacterShare * kScanChartFontSize * static_cast<double>(entry.words.size()))
                        << entry.words;
                }
                ASSERT_FALSE(c.titleLines.empty());
                for (size_t i = 0; i < c.titleLines.size(); ++i) {
                    // Baselines are taken to be at 20, 37, 54 and so on; a box reaches one font
                    // size above its baseline and 3 pixels below it for descenders. These numbers
                    // are written out here, so a change to where the title is drawn has to be
                    // repeated in this place.
                    const ChartBox line = {c.textLeft, 20 + 17.0 * i - kScanChartTitleSize,
                                           c.textLeft + titleCharacter * c.titleLines[i].size(), 20 + 17.0 * i + 3};
                    EXPECT_TRUE(Inside(line, size.width, size.height)) << c.titleLines[i];
                    EXPECT_TRUE(Apart(line, plot)) << c.titleLines[i];
                    for (const ScanLegendEntry& entry : c.legend)
                        EXPECT_TRUE(Apart(line, entry.box)) << c.titleLines[i] << " / " << entry.words;
                }
            }
}

TEST(ScanChartLegendTest, NamesTheKernelOfTheBandwidthCurve)
{
    // An empty kernel name has to come out as "copy" in the curve's name, the title and the
    // legend.
    const struct { const char* kernel; const char* name; } cases[] = {{"", "copy"}, {"triad-64", "triad-64"}};
    for (const auto& c : cases) {
        const ScanChartLayout layout = LayOutScanChart(Scan(c.kernel, false), 640, 400);
        EXPECT_EQ(layout.curveName, c.name);
        EXPECT_EQ(layout.title, std::string("tarvolen-cli scan: ") + c.name +
                                    " bandwidth and load latency by block size");
        // Guards the index on the next line, and shows that 640 pixels hold the full title
        // unbroken.
        ASSERT_EQ(layout.titleLines.size(), 1u);
        EXPECT_EQ(layout.titleLines[0], layout.title);
        EXPECT_EQ(layout.legend[0].kind, ScanLegendKind::Bandwidth);
        EXPECT_EQ(layout.legend[0].words, std::string(c.name) + " (MB/s, left)");
    }
    // Narrow, the title is the short one and the legend's words leave out the units, which the
    // axes' titles give.
    const ScanChartLayout narrow = LayOutScanChart(Scan("triad-64", true), 200, 200);
    ASSERT_EQ(narrow.titleLines.size(), 2u);
    // Joined with a space, so the test fixes the words but not where the line breaks.
    EXPECT_EQ(narrow.titleLines[0] + " " + narrow.titleLines[1], "scan: triad-64 and latency");
    EXPECT_EQ(narrow.legend[0].words, "triad-64");
}

}  // namespace
