// Drawing the loaded-latency curve.
#include "cli/loaded/LoadedChart.h"

#include <algorithm>

#include "chart/AxisSteps.h"
#include "cli/chart/SvgDocument.h"
#include "report/NumberText.h"

namespace {

const double kLeft = 70, kRight = 20, kTop = 30, kBottom = 50;

struct Frame
{
    double width, height, maxX, maxY;
    SvgPoint At(double x, double y) const
    {
        return {kLeft + x / maxX * (width - kLeft - kRight), height - kBottom - y / maxY * (height - kTop - kBottom)};
    }
};

// A round axis top: 1, 2 or 5 times a power of ten, at or above 'value' and at least 1.
double RoundUp(double value)
{
    return NiceStep(std::max(1.0, value));
}

void Curve(SvgDocument& svg, const Frame& frame, const LoadedLatency& loaded, bool huge, const char* colour)
{
    std::vector<SvgPoint> points;
    for (const LoadedStep& step : loaded.steps) {
        const SampleSpread& ns = huge ? step.hugeNs : step.smallNs;
        points.push_back(frame.At(step.bandwidthMiBs, ns.median));
    }
    SvgPaint line;
    line.stroke = colour;
    line.strokeWidth = 2;
    svg.Polyline(points, line, huge ? "curve-huge" : "curve-small");
    SvgPaint dot;
    dot.fill = colour;
    for (size_t i = 0; i < points.size(); ++i) {
        svg.Circle(points[i], 3, dot);
        svg.Text({points[i].x + 5, points[i].y - 5}, FixedText(loaded.steps[i].delayNs / 1000.0, 1, "-") + " us", 10,
                 SvgDocument::Anchor::Start, "#555555");
    }
}

}  // namespace

std::string LoadedChartSvg(const LoadedLatency& loaded, int width, int height)
{
    const bool small = loaded.idle.smallNs.count > 0;
    const bool huge = loaded.idle.hugeNs.count > 0;
    double maxX = 1, maxY = 1;
    for (const LoadedStep& step : loaded.steps) {
        maxX = std::max(maxX, step.bandwidthMiBs);
        maxY = std::max({maxY, step.smallNs.median, step.hugeNs.median});
    }
    maxY = std::max({maxY, loaded.idle.smallNs.median, loaded.idle.hugeNs.median});
    const Frame frame = {static_cast<double>(width), static_cast<double>(height), RoundUp(maxX * 1.05),
                         RoundUp(maxY * 1.05)};

    SvgDocument svg(width, height);
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, width, height, background);
    SvgPaint axis;
    axis.stroke = "#000000";
    SvgPaint grid;
    grid.stroke = "#dddddd";
    for (int i = 0; i <= 5; ++i) {
        const double x = frame.maxX * i / 5, y = frame.maxY * i / 5;
        svg.Line(frame.At(x, 0), frame.At(x, frame.maxY), grid);
        svg.Line(frame.At(0, y), frame.At(frame.maxX, y), grid);
        const SvgPoint bottom = frame.At(x, 0);
        svg.Text({bottom.x, bottom.y + 16}, FixedText(x, 0, "-"), 11, SvgDocument::Anchor::Middle, "#000000");
        const SvgPoint left = frame.At(0, y);
        svg.Text({left.x - 6, left.y + 4}, FixedText(y, 0, "-"), 11, SvgDocument::Anchor::End, "#000000");
    }
    svg.Line(frame.At(0, 0), frame.At(frame.maxX, 0), axis);
    svg.Line(frame.At(0, 0), frame.At(0, frame.maxY), axis);
    svg.Text({(kLeft + width - kRight) / 2, height - 12.0}, "load bandwidth (MB/s, all load threads)", 12,
             SvgDocument::Anchor::Middle, "#000000");
    svg.Text({16, (kTop + height - kBottom) / 2}, "latency (ns)", 12, SvgDocument::Anchor::Middle, "#000000", true);
    svg.Text({kLeft, 18}, "loaded latency: " + loaded.kernel + " in " + std::to_string(loaded.loadProcessors.size()) +
                              " thread(s), delay per burst beside each point",
             12, SvgDocument::Anchor::Start, "#000000");

    SvgPaint idle;
    idle.stroke = "#888888";
    idle.dash = "4 3";
    if (small)
        svg.Line(frame.At(0, loaded.idle.smallNs.median), frame.At(frame.maxX, loaded.idle.smallNs.median), idle,
                 "idle-small");
    if (huge)
        svg.Line(frame.At(0, loaded.idle.hugeNs.median), frame.At(frame.maxX, loaded.idle.hugeNs.median), idle,
                 "idle-huge");
    if (small)
        Curve(svg, frame, loaded, false, "#1f5fbf");
    if (huge)
        Curve(svg, frame, loaded, true, "#bf3f1f");
    // The legend, top right inside the plot.
    double y = kTop + 14;
    const double x = width - kRight - 170;
    const auto legend = [&](const SvgPaint& paint, const std::string& text) {
        svg.Line({x, y - 4}, {x + 24, y - 4}, paint);
        svg.Text({x + 30, y}, text, 11, SvgDocument::Anchor::Start, "#000000");
        y += 16;
    };
    SvgPaint line;
    line.strokeWidth = 2;
    if (small) {
        line.stroke = "#1f5fbf";
        legend(line, "small pages");
    }
    if (huge) {
        line.stroke = "#bf3f1f";
        legend(line, "huge pages");
    }
    legend(idle, "no load");
    return svg.Render();
}
