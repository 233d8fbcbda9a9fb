// Drawing the loaded-latency curves.
#include "chart/LoadedChart.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"
#include "engine/ShortestNumber.h"

namespace {

// Draws latency against achieved bandwidth on two linear axes that start at 0. The largest figures
// decide the axes' tops, which go into a Frame; grid, no-load lines and curves all take their
// pixels from it and so share one mapping. Grid and axes are painted before the data, which lies
// over them, and the legend comes last. The flags 'small' and 'huge' each switch a no-load line, a
// curve and a legend entry together.
const double kLeft = 70, kRight = 20, kTop = 30, kBottom = 50;

// Maps figures to pixels inside the margins. maxX and maxY must be above 0, as At divides by them.
struct Frame
{
    double width, height, maxX, maxY;
    // At a width of 800 the plot is 710 wide, so half of maxX lands at 70 + 355 = 425. The y share
    // is taken off the bottom edge because pixels count downwards.
    ChartPoint At(double x, double y) const
    {
        return {kLeft + x / maxX * (width - kLeft - kRight), height - kBottom - y / maxY * (height - kTop - kBottom)};
    }
};

void Curve(ChartCanvas& canvas, const Frame& frame, const LoadedChartData& loaded, bool huge, const char* colour)
{
    // A step without a bandwidth or a latency has no point: drawn at 0 it would claim one.
    std::vector<ChartPoint> points;
    // Filled in step with 'points', so that an index means the same step in both even after steps
    // were skipped.
    std::vector<uint32_t> delaysNs;
    for (const LoadedChartPoint& step : loaded.steps) {
        const double ns = huge ? step.hugeNs : step.smallNs;
        if (!std::isfinite(step.bandwidthMiBs) || !std::isfinite(ns))
            continue;
        points.push_back(frame.At(step.bandwidthMiBs, ns));
        delaysNs.push_back(step.delayNs);
    }
    ChartPaint line;
    line.stroke = colour;
    line.strokeWidth = 2;
    canvas.Polyline(points, line, huge ? "curve-huge" : "curve-small");
    ChartPaint dot;
    dot.fill = colour;
    for (size_t i = 0; i < points.size(); ++i) {
        canvas.Circle(points[i], 3, dot);
        canvas.Text({points[i].x + 5, points[i].y - 5}, FixedOrShortestText(delaysNs[i] / 1000.0, 1) + " us", 10,
                    ChartCanvas::Anchor::Start, "#555555");
    }
}

}  // namespace

void DrawLoadedChart(ChartCanvas& canvas, const LoadedChartData& loaded, int width, int height)
{
    const bool small = loaded.small;
    const bool huge = loaded.huge;
    // Starting from 1 keeps the maxima above 0 when there are no steps. A NaN figure changes
    // nothing, since it never compares greater than the maximum so far.
    double maxX = 1, maxY = 1;
    for (const LoadedChartPoint& step : loaded.steps) {
        maxX = std::max(maxX, step.bandwidthMiBs);
        maxY = std::max({maxY, step.smallNs, step.hugeNs});
    }
    // The no-load figures count too, or their dashed lines could lie above the plot; one left at
    // its default of 0 has no effect.
    maxY = std::max({maxY, loaded.idleSmallNs, loaded.idleHugeNs});
    const LinearAxis across = LinearAxisAcross(maxX, width - kLeft - kRight, 6.6);
    const LinearAxis up = LinearAxisTo(maxY, TicksFitting(height - kTop - kBottom));
    const Frame frame = {static_cast<double>(width), static_cast<double>(height), across.top, up.top};

    WhitePage(canvas, width, height);
    const ChartPaint axis = Stroked("#000000");
    const ChartPaint grid = Stroked("#dddddd");
    for (int i = 0; i <= across.steps; ++i) {
        const double x = across.Tick(i);
        canvas.Line(frame.At(x, 0), frame.At(x, frame.maxY), grid);
        const ChartPoint bottom = frame.At(x, 0);
        canvas.Text({bottom.x, bottom.y + 16}, AxisTickText(x, across.step), 11, ChartCanvas::Anchor::Middle,
                    "#000000");
    }
    for (int i = 0; i <= up.steps; ++i) {
        const double y = up.Tick(i);
        canvas.Line(frame.At(0, y), frame.At(frame.maxX, y), grid);
        const ChartPoint left = frame.At(0, y);
        canvas.Text({left.x - 6, left.y + 4}, AxisTickText(y, up.step), 11, ChartCanvas::Anchor::End, "#000000");
    }
    canvas.Line(frame.At(0, 0), frame.At(frame.maxX, 0), axis);
    canvas.Line(frame.At(0, 0), frame.At(0, frame.maxY), axis);
    canvas.Text({(kLeft + width - kRight) / 2, height - 12.0}, "load bandwidth (MiB/s, MiB = 2^20 B, all load threads)", 12,
                ChartCanvas::Anchor::Middle, "#000000");
    canvas.Text({16, (kTop + height - kBottom) / 2}, "latency (ns)", 12, ChartCanvas::Anchor::Middle, "#000000", true);
    canvas.Text({kLeft, 18}, "loaded latency: " + loaded.kernel + " in " + std::to_string(loaded.loadThreads) +
                              " thread(s), delay per burst beside each point",
                12, ChartCanvas::Anchor::Start, "#000000");

    // One paint serves both no-load lines and the legend's last entry, so the two lines differ
    // only in height and id.
    ChartPaint idle;
    idle.stroke = "#888888";
    idle.dash = "4 3";
    if (small)
        canvas.Line(frame.At(0, loaded.idleSmallNs), frame.At(frame.maxX, loaded.idleSmallNs), idle,
                    "idle-small");
    if (huge)
        canvas.Line(frame.At(0, loaded.idleHugeNs), frame.At(frame.maxX, loaded.idleHugeNs), idle,
                    "idle-huge");
    if (small)
        Curve(canvas, frame, loaded, false, "#1f5fbf");
    if (huge)
        Curve(canvas, frame, loaded, true, "#bf3f1f");
    // The legend, top right inside the plot.
    double y = kTop + 14;
    const double x = width - kRight - 170;
    // Each call moves the captured 'y' down by 16, so the entries close up when a page kind is
    // absent: without small pages, huge pages take the first row at 44.
    const auto legend = [&](const ChartPaint& paint, const std::string& text) {
        canvas.Line({x, y - 4}, {x + 24, y - 4}, paint);
        canvas.Text({x + 30, y}, text, 11, ChartCanvas::Anchor::Start, "#000000");
        y += 16;
    };
    ChartPaint line;
    line.strokeWidth = 2;
    if (small) {
        // The legend's colours repeat those handed to Curve above and have to change with them.
        line.stroke = "#1f5fbf";
        legend(line, "small pages");
    }
    if (huge) {
        line.stroke = "#bf3f1f";
        legend(line, "huge pages");
    }
    legend(idle, "no load");
}
