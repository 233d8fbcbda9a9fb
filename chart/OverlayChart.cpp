// The overlay chart: the scan chart's axes under one curve pair per report, or bars in groups.
#include "chart/OverlayChart.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"
#include "chart/ScanChartParts.h"

namespace {

using Anchor = ChartCanvas::Anchor;

const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
const double kFont = kScanChartFontSize;
const double kLegendLine = 15;

// One line per report in a white box at the plot's top right; what does not fit is counted.
void DrawLegend(ChartCanvas& canvas, const OverlayData& data, double right, double top, double bottom)
{
    size_t longest = 0;
    for (const OverlaySeries& s : data.series)
        longest = std::max(longest, s.label.size());
    const double width = std::min(right - 80.0, 34 + 6.2 * static_cast<double>(longest));
    const size_t room = static_cast<size_t>(std::max(1.0, (bottom - top - 12) / kLegendLine));
    const size_t shown = std::min(data.series.size(), data.series.size() > room ? room - 1 : room);
    const double height = 8 + kLegendLine * static_cast<double>(shown + (shown < data.series.size()));
    const double left = right - 8 - width;
    ChartPaint box;
    box.fill = "#ffffff";
    box.stroke = "#999999";
    canvas.Rect(left, top + 8, width, height, box);
    for (size_t i = 0; i < shown; ++i) {
        const double y = top + 8 + 4 + kLegendLine * static_cast<double>(i);
        ChartPaint swatch;
        swatch.fill = OverlayColour(i);
        canvas.Rect(left + 6, y + 4, 18, 5, swatch, "legend-" + std::to_string(i + 1));
        std::string label = data.series[i].label;
        canvas.Text({left + 30, y + 10}, label, kFont, Anchor::Start, "#000000");
    }
    if (shown < data.series.size())
        canvas.Text({left + 30, top + 12 + 10 + kLegendLine * static_cast<double>(shown)},
                    "and " + std::to_string(data.series.size() - shown) + " more", kFont,
                    Anchor::Start, "#000000");
}

void DrawScans(ChartCanvas& canvas, const OverlayData& data, int width, int height)
{
    ScanChartData all;
    for (const OverlaySeries& s : data.series)
        all.points.insert(all.points.end(), s.points.begin(), s.points.end());
    std::sort(all.points.begin(), all.points.end(),
              [](const ScanChartPoint& x, const ScanChartPoint& y) { return x.sizeKB < y.sizeKB; });
    ScanChartLayout c = LayOutScanChart(all, width, height);
    WhitePage(canvas, width, height);
    canvas.Text({c.left, 20}, data.title, kFont + 2, Anchor::Start, "#000000");
    canvas.Text({c.left, 42}, "solid: copy (MB/s, left); dashed: latency (ns, right)", kFont,
                Anchor::Start, "#000000");
    DrawScanAxes(canvas, c);
    for (size_t i = 0; i < data.series.size(); ++i) {
        std::vector<ChartPoint> copy, latency;
        for (const ScanChartPoint& p : data.series[i].points) {
            if (std::isfinite(p.copyMBs))
                copy.push_back({c.X(p.sizeKB), c.YCopy(p.copyMBs)});
            if (std::isfinite(p.latencyNs) && p.latencyNs > 0)
                latency.push_back({c.X(p.sizeKB), c.YLatency(p.latencyNs)});
        }
        ChartPaint line;
        line.stroke = OverlayColour(i);
        line.strokeWidth = 2;
        canvas.Polyline(copy, line, "series-" + std::to_string(i + 1));
        line.dash = "5 3";
        canvas.Polyline(latency, line);
    }
    DrawLegend(canvas, data, c.right, c.top, c.bottom);
}

void DrawBars(ChartCanvas& canvas, const OverlayData& data, int width, int height)
{
    const double left = 72, right = width - 16.0, top = 52, bottom = height - 40.0;
    double highest = 0;
    for (const OverlaySeries& s : data.series)
        for (double v : s.bars)
            if (std::isfinite(v))
                highest = std::max(highest, v);
    const LinearAxis axis = LinearAxisTo(highest, TicksFitting(bottom - top));
    auto Y = [&](double v) { return bottom - (bottom - top) * v / axis.top; };

    WhitePage(canvas, width, height);
    canvas.Text({left, 20}, data.title, kFont + 2, Anchor::Start, "#000000");
    const ChartPaint grid = Stroked("#e6e6e6");
    const ChartPaint frame = Stroked("#000000");
    for (int i = 0; i <= axis.steps; ++i) {
        const double v = axis.Tick(i);
        canvas.Line({left, Y(v)}, {right, Y(v)}, grid);
        canvas.Line({left - 4, Y(v)}, {left, Y(v)}, frame);
        canvas.Text({left - 6, Y(v) + 4}, AxisTickText(v, axis.step), kFont, Anchor::End, "#000000");
    }
    canvas.Rect(left, top, right - left, bottom - top, frame, "plot");
    canvas.Text({14, (top + bottom) / 2}, data.unit, kFont, Anchor::Middle, "#000000", true);

    const size_t groups = std::max<size_t>(1, data.barNames.size());
    const double slot = (right - left) / static_cast<double>(groups);
    const double barWidth = slot * 0.8 / static_cast<double>(std::max<size_t>(1, data.series.size()));
    for (size_t g = 0; g < data.barNames.size(); ++g)
        canvas.Text({left + slot * (static_cast<double>(g) + 0.5), bottom + 16}, data.barNames[g], kFont,
                    Anchor::Middle, "#000000");
    for (size_t i = 0; i < data.series.size(); ++i) {
        ChartPaint paint;
        paint.fill = OverlayColour(i);
        for (size_t g = 0; g < data.series[i].bars.size() && g < data.barNames.size(); ++g) {
            const double v = data.series[i].bars[g];
            if (!std::isfinite(v) || v <= 0)
                continue;
            const double x = left + slot * static_cast<double>(g) + slot * 0.1 + barWidth * static_cast<double>(i);
            canvas.Rect(x, Y(v), barWidth, bottom - Y(v), paint,
                        g == 0 ? "series-" + std::to_string(i + 1) : std::string());
        }
    }
    DrawLegend(canvas, data, right, top, bottom);
}

}  // namespace

const char* OverlayColour(size_t index)
{
    return kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
}

void DrawOverlayChart(ChartCanvas& canvas, const OverlayData& data, int width, int height)
{
    if (data.scan)
        DrawScans(canvas, data, width, height);
    else
        DrawBars(canvas, data, width, height);
}
