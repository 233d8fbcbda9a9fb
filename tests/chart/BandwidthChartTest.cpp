// The bandwidth chart with every kernel of the table: one panel per kind, one colour per width,
// nothing over anything else and everything inside the canvas, whatever its size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart/BandwidthChart.h"

namespace {

// Builds one synthetic data set and lays it out at several canvas sizes, then checks the returned
// boxes geometrically; nothing is drawn. The two name tables below fix the order of the data, and
// the tests use the same order to predict panels, widths and kernel indexes. Reordering either
// table therefore changes the expected numbers further down, such as index 36 for read-512.
// Overlap is tested pair by pair, and the scale by turning bar heights back into figures.
const char* const kKinds[] = {"read", "write", "copy", "write-nt", "copy-nt", "triad", "mix-3:1", "mix-2:1", "mix-1:1"};
const char* const kWidths[] = {"32", "64", "128", "256", "512"};

// The 45 kernels in the table's order, at three places; one figure missing.
BandwidthChartData AllKernels()
{
    BandwidthChartData data;
    data.groups = {"L1", "L2", "memory"};
    // Width is the outer loop, so kernel k has kind k % 9 and width k / 9. The formula for the
    // figures and the indexes 36 and 44 rely on this.
    for (const char* width : kWidths)
        for (const char* kind : kKinds)
            data.kernels.push_back(std::string(kind) + "-" + width);
    for (size_t g = 0; g < data.groups.size(); ++g) {
        // The outer index of mibs is the place and the inner one the kernel. The integer division
        // k / 9 steps the figure up once per width: k = 36 in L1 gives 400000 / 1 / 1 * 5 =
        // 2000000.
        data.mibs.emplace_back();
        for (size_t k = 0; k < data.kernels.size(); ++k)
            data.mibs.back().push_back(400000.0 / (g + 1) / (1 + k % 9) * (1 + k / 9));
    }
    // Kernel 44 is mix-1:1-512, here in memory. NaN marks it as not measured, which leaves the
    // last panel one bar short.
    data.mibs[2][44] = std::numeric_limits<double>::quiet_NaN();
    return data;
}

// Touching is apart: neighbouring bars share an edge, up to rounding.
bool Apart(const ChartBox& a, const ChartBox& b)
{
    // Edges computed along different sums can differ in their last bits; without this slack, bars
    // that share an edge could count as overlapping.
    const double e = 1e-6;
    return a.right <= b.left + e || b.right <= a.left + e || a.bottom <= b.top + e || b.bottom <= a.top + e;
}

bool Within(const ChartBox& inner, const ChartBox& outer)
{
    const double e = 1e-9;
    return inner.left >= outer.left - e && inner.top >= outer.top - e && inner.right <= outer.right + e &&
           inner.bottom <= outer.bottom + e;
}

TEST(BandwidthChartTest, KernelNamesSplitIntoKindAndWidth)
{
    // The split is at the last hyphen, since kinds hold hyphens themselves. It needs digits after
    // it and something before it; "odd-" and "-64" lack one of these, so they stay whole as the
    // kind with an empty width.
    const struct { const char* name; const char* kind; const char* width; } cases[] = {
        {"copy-nt-128", "copy-nt", "128"}, {"mix-3:1-32", "mix-3:1", "32"}, {"read-512", "read", "512"},
        {"pingpong", "pingpong", ""},      {"odd-", "odd-", ""},             {"-64", "-64", ""}};
    for (const auto& c : cases) {
        const KernelNameParts parts = KindOfKernel(c.name);
        EXPECT_EQ(parts.kind, c.kind) << c.name;
        EXPECT_EQ(parts.width, c.width) << c.name;
    }
}

TEST(BandwidthChartTest, EveryKernelHasItsPanelAndColourAndNothingOverlaps)
{
    const BandwidthChartData data = AllKernels();
    const struct { int width, height; } sizes[] = {{200, 200}, {640, 400}, {1200, 300}, {300, 1200}, {8000, 8000}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const BandwidthChartLayout c = LayOutBandwidthChart(data, size.width, size.height);
        const ChartBox canvas = {0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
        // Asserted, not expected, because the loop below indexes kKinds by panel number.
        ASSERT_EQ(c.panels.size(), 9u);
        ASSERT_EQ(c.widths, std::vector<std::string>(std::begin(kWidths), std::end(kWidths)));
        ASSERT_EQ(c.legend.size(), 5u);
        EXPECT_LE(c.axis.steps + 1, kMostAxisTicks);
        for (size_t p = 0; p < c.panels.size(); ++p) {
            const BandwidthPanel& panel = c.panels[p];
            EXPECT_EQ(panel.kind, kKinds[p]);
            EXPECT_TRUE(Within(panel.cell, canvas)) << panel.kind;
            EXPECT_TRUE(Within(panel.plot, panel.cell)) << panel.kind;
            // Comparing with earlier panels covers each pair once.
            for (size_t q = 0; q < p; ++q)
                EXPECT_TRUE(Apart(panel.cell, c.panels[q].cell)) << panel.kind << " / " << c.panels[q].kind;
            for (const BandwidthLegendEntry& entry : c.legend)
                EXPECT_TRUE(Apart(panel.cell, entry.box)) << panel.kind << " / " << entry.words;
            // Three places of five widths, less the figure not measured.
            EXPECT_EQ(c.bars[p].size(), p == 8 ? 14u : 15u) << panel.kind;
            for (const BandwidthBar& bar : c.bars[p]) {
                EXPECT_TRUE(Within(bar.box, panel.plot)) << data.kernels[bar.kernel];
                // Joins the bar's two indexes back into a name: a bar in the wrong panel, or with
                // another width's colour index, gives a different kernel name.
                EXPECT_EQ(data.kernels[bar.kernel], panel.kind + "-" + c.widths[bar.width]);
                // A bar overlaps itself, so it is recognised by its address and passed over.
                for (const BandwidthBar& other : c.bars[p])
                    EXPECT_TRUE(&other == &bar || Apart(bar.box, other.box));
            }
        }
        for (const BandwidthLegendEntry& entry : c.legend)
            EXPECT_TRUE(Within(entry.box, canvas)) << entry.words;
    }
}

TEST(BandwidthChartTest, OneScaleForEveryPanel)
{
    // Steps of 200000 would need eleven ticks, one too many; 500000, 1000000 and 2000000 each end
    // exactly at 2000000, so the expected top does not depend on which one the plot's height
    // allows.
    const BandwidthChartLayout c = LayOutBandwidthChart(AllKernels(), 640, 400);
    // The highest figure, read-512 in L1 (5 × 400000), reaches the scale's top or just below.
    EXPECT_EQ(c.axis.top, 2000000);
    double tallest = 0, tallestKernel = 0;
    for (size_t p = 0; p < c.panels.size(); ++p)
        for (const BandwidthBar& bar : c.bars[p]) {
            // Pixels grow downward, so the bottom is the larger number.
            const double height = bar.box.bottom - bar.box.top;
            const double plot = c.panels[p].plot.bottom - c.panels[p].plot.top;
            EXPECT_NEAR(height / plot * c.axis.top, AllKernels().mibs[bar.group][bar.kernel], 1e-6);
            // The comparison is strict, so among equal heights the first bar met is kept.
            if (height > tallest) {
                tallest = height;
                tallestKernel = static_cast<double>(bar.kernel);
            }
        }
    EXPECT_EQ(tallestKernel, 36);  // read-512
}

}  // namespace
