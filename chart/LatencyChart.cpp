// The latency chart on a canvas: its axes, lines and legend.
#include "chart/LatencyChartLayout.h"

namespace {

// Paints a finished LatencyChartLayout: ticks, points and plot edges arrive as pixels, and only
// label offsets and legend rows are worked out here. The order of the calls is the stacking order,
// so the series come after grid and frame and lie over them. A series' index picks its colour and
// its ids, the colours repeating after the eighth.
const char* const kColours[] = {"#1f5fbf", "#c0392b", "#27ae60", "#7d3c98", "#d35400", "#16a085",
                                "#2c3e50", "#b7950b"};
const double kFont = 11;

}  // namespace

void DrawLatencyChart(ChartCanvas& canvas, const LatencyChartLayout& c)
{
    using Anchor = ChartCanvas::Anchor;
    WhitePage(canvas, c.width, c.height);
    canvas.Text({c.left, 20}, c.title, kFont + 2, Anchor::Start, "#000000");

    const ChartPaint grid = Stroked("#e6e6e6");
    const ChartPaint frame = Stroked("#000000");
    for (const ChartTick& tick : c.chainTicks) {
        canvas.Line({tick.position, c.top}, {tick.position, c.bottom}, grid);
        canvas.Text({tick.position, c.bottom + 16}, tick.label, kFont, Anchor::Middle, "#000000");
    }
    for (const ChartTick& tick : c.nsTicks) {
        canvas.Line({c.left, tick.position}, {c.right, tick.position}, grid);
        // The layout leaves the label empty where a tick gets a grid line but no figure.
        if (!tick.label.empty())
            canvas.Text({c.left - 6, tick.position + 4}, tick.label, kFont, Anchor::End, "#000000");
    }
    canvas.Rect(c.left, c.top, c.right - c.left, c.bottom - c.top, frame, "plot");
    canvas.Text({(c.left + c.right) / 2, c.bottom + 34}, "independent chains (logarithmic)", kFont,
                Anchor::Middle, "#000000");
    canvas.Text({14, (c.top + c.bottom) / 2}, "ns per load (logarithmic)", kFont, Anchor::Middle,
                "#000000", true);

    const size_t colours = sizeof kColours / sizeof kColours[0];
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const std::string n = std::to_string(i);
        ChartPaint line;
        line.stroke = kColours[i % colours];
        line.strokeWidth = 2;
        canvas.Polyline(c.lines[i].points, line, "latency-line-" + n);
        ChartPaint dot;
        dot.fill = kColours[i % colours];
        for (const ChartPoint& p : c.lines[i].points)
            canvas.Circle(p, 2.5, dot);
        // Rows stand at 36, 52, 68 and so on, a step that must match the layout's kLegendRow: with
        // three series the last row is at 68 and the plot starts at 88.
        const double y = 36 + 16 * static_cast<double>(i);
        canvas.Rect(c.left, y - 5, 18, 5, dot, "legend-" + n);
        canvas.Text({c.left + 23, y}, c.lines[i].label, kFont, Anchor::Start, "#000000");
    }
}
