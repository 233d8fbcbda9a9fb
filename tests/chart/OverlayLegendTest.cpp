// The overlay chart's legend: in rows above the plot, inside the canvas, every report named
// that fits and the rest counted, however many reports and however long their names.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "chart/OverlayChart.h"

namespace {

// Keeps the boxes of the shapes that carry an id.
class RecordingCanvas final : public ChartCanvas
{
public:
    // Keyed by id, so a later rectangle with the same id replaces the earlier one.
    std::map<std::string, ChartBox> shapes;

    // Turns corner and size into the four edges that the comparisons below need.
    void Rect(double x, double y, double width, double height, const ChartPaint&, const std::string& id) override
    {
        // Shapes without an id would otherwise all land in one entry under the empty key.
        if (!id.empty())
            shapes[id] = {x, y, x + width, y + height};
    }
    // The other shapes leave no trace, so the plot and the swatches are found below just when they
    // are drawn as rectangles.
    void Line(ChartPoint, ChartPoint, const ChartPaint&, const std::string&) override {}
    void Polyline(const std::vector<ChartPoint>&, const ChartPaint&, const std::string&) override {}
    void Circle(ChartPoint, double, const ChartPaint&) override {}
    void Text(ChartPoint, const std::string&, double, Anchor, const std::string&, bool) override {}
};

// Fills both the scan points and the bars, whatever 'scan' says, so one builder serves either form
// of the chart. Labels count from 0: "node" gives node0, node1 and so on.
OverlayData Reports(size_t count, const std::string& name, bool scan)
{
    OverlayData data;
    data.scan = scan;
    data.title = "t";
    data.unit = "MB/s";
    data.barNames = {"L1", "L2"};
    for (size_t i = 0; i < count; ++i) {
        OverlaySeries series;
        series.label = name + std::to_string(i);
        series.points = {{4, 100.0 + i, 2}, {8, 90, 3}};
        // One figure for each of the two bar names, in the same order.
        series.bars = {100.0 + i, 50};
        data.series.push_back(series);
    }
    return data;
}

// No tolerance here: a shared edge counts as apart, but any overlap fails.
bool Apart(const ChartBox& a, const ChartBox& b)
{
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

TEST(OverlayLegendTest, RowsHoldWhatFitsAndCountTheRest)
{
    // The extremes are the point: a thousand reports cannot all be named in three rows, and a name
    // of 300 characters is wider than the canvas, so it has to be cut or counted among the rest.
    const struct { size_t reports; std::string name; int width, height; } cases[] = {
        {1, "a.json", 640, 400},  {3, "r.json (AMD EPYC)", 640, 400}, {12, "node", 640, 400},
        {1000, "node", 640, 400}, {1000, "node", 8000, 200},        {3, "r.json (AMD EPYC)", 200, 200},
        {2, std::string(300, 'x'), 640, 400},
    };
    for (const auto& c : cases)
        for (bool scan : {true, false}) {
            SCOPED_TRACE(std::to_string(c.reports) + " " + c.name.substr(0, 20) + " at " +
                         std::to_string(c.width) + "x" + std::to_string(c.height) + (scan ? " scan" : " bars"));
            const OverlayData data = Reports(c.reports, c.name, scan);
            const int mostRows = 3;
            // Keeps 8 pixels free at either side and starts at 30, the same numbers the bounds
            // below are checked against.
            const std::vector<OverlayLegendEntry> legend = LayOutOverlayLegend(data, 8, c.width - 8, 30, mostRows);
            // The checks after the loop call back(), which needs at least one entry.
            ASSERT_FALSE(legend.empty());
            size_t named = 0;
            for (size_t i = 0; i < legend.size(); ++i) {
                const OverlayLegendEntry& entry = legend[i];
                EXPECT_GE(entry.box.left, 8);
                EXPECT_LE(entry.box.right, c.width - 8) << entry.words;
                EXPECT_LT(entry.box.bottom, 30 + mostRows * kOverlayLegendRow) << entry.words;
                for (size_t j = 0; j < i; ++j)
                    EXPECT_TRUE(Apart(entry.box, legend[j].box)) << entry.words << " / " << legend[j].words;
                // kNoSeries marks the entry that counts the rest. The others must carry 0, 1, 2
                // and so on without gaps, so the reports left out are the last ones.
                if (entry.series != kNoSeries) {
                    EXPECT_EQ(entry.series, named++);
                }
            }
            // If 12 of 1000 were named, the last entry would have to read "and 988 more".
            if (named < c.reports) {
                EXPECT_EQ(legend.back().series, kNoSeries);
                EXPECT_EQ(legend.back().words, "and " + std::to_string(c.reports - named) + " more");
            } else {
                EXPECT_EQ(named, c.reports);
            }

            // Drawn, the plot stands below every swatch of the legend.
            RecordingCanvas canvas;
            DrawOverlayChart(canvas, data, c.width, c.height);
            // Must come before the loop: operator[] on a missing key would insert an empty box and
            // compare the swatches with that.
            ASSERT_EQ(canvas.shapes.count("plot"), 1u);
            for (const auto& shape : canvas.shapes)
                if (shape.first.compare(0, 7, "legend-") == 0) {
                    // This second pass checks what is really drawn, where the drawing code picks
                    // the legend's position and row count itself.
                    EXPECT_LE(shape.second.right, c.width);
                    EXPECT_LE(shape.second.bottom, canvas.shapes["plot"].top) << shape.first;
                }
        }
}

}  // namespace
