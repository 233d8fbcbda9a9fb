// The latency chart's series, and its axes, lines and legend in SVG.
#include "cli/latency/LatencyChart.h"

#include "cli/chart/SvgDocument.h"

namespace {

// Groups the rows of a latency sweep into labelled series and draws a laid-out chart as SVG. The
// layout step lies between the two functions: the caller turns the series into a
// LatencyChartLayout, whose coordinates are used here as they are, with only fixed offsets for
// labels. Later SVG elements cover earlier ones, so the background comes first, then grid, frame
// and data lines.
const char* const kColours[] = {"#1f5fbf", "#c0392b", "#27ae60", "#7d3c98", "#d35400", "#16a085",
                                "#2c3e50", "#b7950b"};
const double kFont = 11;

// Only whole megabytes are written as MB: 262144 gives "256 MB", while 1536 stays "1536 KB"
// because a division would drop the half.
std::string SizeText(uint32_t kb)
{
    return kb >= 1024 && kb % 1024 == 0 ? std::to_string(kb / 1024) + " MB" : std::to_string(kb) + " KB";
}

}  // namespace

std::vector<LatencyChartSeries> LatencyChartSeriesOf(const LatencySweep& sweep)
{
    std::vector<LatencyChartSeries> series;
    for (const LatencyRow& row : sweep.rows) {
        const std::string label = SizeText(row.sizeKB) + (row.hugePages ? ", huge pages" : ", small pages");
        // A row is compared with the latest series only, so rows of one size and page size must be
        // adjacent in the sweep; scattered ones would give several series with the same label.
        if (series.empty() || series.back().label != label)
            series.push_back({label, {}});
        series.back().points.push_back({row.chains, row.nsPerLoad});
    }
    return series;
}

std::string LatencyChartSvg(const LatencyChartLayout& c)
{
    using Anchor = SvgDocument::Anchor;
    SvgDocument svg(c.width, c.height);
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, c.width, c.height, background);
    svg.Text({c.left, 20}, c.title, kFont + 2, Anchor::Start, "#000000");

    SvgPaint grid;
    grid.stroke = "#e6e6e6";
    SvgPaint frame;
    frame.stroke = "#000000";
    for (const ChartTick& tick : c.chainTicks) {
        svg.Line({tick.position, c.top}, {tick.position, c.bottom}, grid);
        svg.Text({tick.position, c.bottom + 16}, tick.label, kFont, Anchor::Middle, "#000000");
    }
    for (const ChartTick& tick : c.nsTicks) {
        svg.Line({c.left, tick.position}, {c.right, tick.position}, grid);
        // SVG's y grows downwards and text sits on its baseline, so 4 more brings the label's
        // middle close to the grid line.
        svg.Text({c.left - 6, tick.position + 4}, tick.label, kFont, Anchor::End, "#000000");
    }
    svg.Rect(c.left, c.top, c.right - c.left, c.bottom - c.top, frame, "plot");
    svg.Text({(c.left + c.right) / 2, c.bottom + 34}, "independent chains (logarithmic)", kFont,
             Anchor::Middle, "#000000");
    svg.Text({14, (c.top + c.bottom) / 2}, "ns per load (logarithmic)", kFont, Anchor::Middle,
             "#000000", true);

    const size_t colours = sizeof kColours / sizeof kColours[0];
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const std::string n = std::to_string(i);
        SvgPaint line;
        // The colours repeat when they run out: with eight of them, series 8 is drawn like series
        // 0. Line, dots and legend use the same index and so agree.
        line.stroke = kColours[i % colours];
        line.strokeWidth = 2;
        svg.Polyline(c.lines[i].points, line, "latency-line-" + n);
        SvgPaint dot;
        dot.fill = kColours[i % colours];
        for (const ChartPoint& p : c.lines[i].points)
            svg.Circle(p, 2.5, dot);
        // Legend rows start at 36 and are 16 apart: 36, 52, 68. They do not depend on the plot's
        // top, so the layout has to leave room for them.
        const double y = 36 + 16 * static_cast<double>(i);
        svg.Rect(c.left, y - 5, 18, 5, dot, "legend-" + n);
        svg.Text({c.left + 23, y}, c.lines[i].label, kFont, Anchor::Start, "#000000");
    }
    return svg.Render();
}
