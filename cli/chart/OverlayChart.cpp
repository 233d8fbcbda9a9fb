// The overlay chart: the scan chart's axes under one curve pair per report, or bars in groups.
#include "cli/chart/OverlayChart.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"
#include "cli/chart/ScanChartParts.h"
#include "cli/chart/SvgDocument.h"

namespace {

using Anchor = SvgDocument::Anchor;

const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
const double kFont = kScanChartFontSize;
const double kLegendLine = 15;
const double kLowestPanel = 60;  // the least height of a panel's bars

// One line per report in a white box at the plot's top right; what does not fit is counted.
void DrawLegend(SvgDocument& svg, const OverlayData& data, double right, double top, double bottom)
{
    size_t longest = 0;
    for (const OverlaySeries& s : data.series)
        longest = std::max(longest, s.label.size());
    const double width = std::min(right - 80.0, 34 + 6.2 * static_cast<double>(longest));
    const size_t room = static_cast<size_t>(std::max(1.0, (bottom - top - 12) / kLegendLine));
    const size_t shown = std::min(data.series.size(), data.series.size() > room ? room - 1 : room);
    const double height = 8 + kLegendLine * static_cast<double>(shown + (shown < data.series.size()));
    const double left = right - 8 - width;
    SvgPaint box;
    box.fill = "#ffffff";
    box.stroke = "#999999";
    svg.Rect(left, top + 8, width, height, box);
    for (size_t i = 0; i < shown; ++i) {
        const double y = top + 8 + 4 + kLegendLine * static_cast<double>(i);
        SvgPaint swatch;
        swatch.fill = OverlayColour(i);
        svg.Rect(left + 6, y + 4, 18, 5, swatch, "legend-" + std::to_string(i + 1));
        std::string label = data.series[i].label;
        svg.Text({left + 30, y + 10}, label, kFont, Anchor::Start, "#000000");
    }
    if (shown < data.series.size())
        svg.Text({left + 30, top + 12 + 10 + kLegendLine * static_cast<double>(shown)},
                 "and " + std::to_string(data.series.size() - shown) + " more", kFont,
                 Anchor::Start, "#000000");
}

std::string DrawScans(const OverlayData& data, int width, int height)
{
    ScanChartData all;
    for (const OverlaySeries& s : data.series)
        all.points.insert(all.points.end(), s.points.begin(), s.points.end());
    std::sort(all.points.begin(), all.points.end(),
              [](const ScanChartPoint& x, const ScanChartPoint& y) { return x.sizeKB < y.sizeKB; });
    ScanChartLayout c = LayOutScanChart(all, width, height);
    SvgDocument svg(width, height);
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, width, height, background);
    svg.Text({c.left, 20}, data.title, kFont + 2, Anchor::Start, "#000000");
    svg.Text({c.left, 42}, "solid: copy (MB/s, left); dashed: latency (ns, right)", kFont,
             Anchor::Start, "#000000");
    DrawScanAxes(svg, c);
    for (size_t i = 0; i < data.series.size(); ++i) {
        std::vector<ChartPoint> copy, latency;
        for (const ScanChartPoint& p : data.series[i].points) {
            if (std::isfinite(p.copyMBs))
                copy.push_back({c.X(p.sizeKB), c.YCopy(p.copyMBs)});
            if (std::isfinite(p.latencyNs) && p.latencyNs > 0)
                latency.push_back({c.X(p.sizeKB), c.YLatency(p.latencyNs)});
        }
        SvgPaint line;
        line.stroke = OverlayColour(i);
        line.strokeWidth = 2;
        svg.Polyline(copy, line, "series-" + std::to_string(i + 1));
        line.dash = "5 3";
        svg.Polyline(latency, line);
    }
    DrawLegend(svg, data, c.right, c.top, c.bottom);
    return svg.Render();
}

// One panel of bars between 'top' and 'bottom', its names below; 'number' from 1 names its
// plot, and the first panel's first bars carry the series' ids.
void DrawBarPanel(SvgDocument& svg, const OverlayPanel& panel, double left, double right, double top,
                  double bottom, size_t number)
{
    double highest = 0;
    for (const std::vector<double>& bars : panel.bars)
        for (double v : bars)
            if (std::isfinite(v))
                highest = std::max(highest, v);
    const double step = NiceStep(highest / 5);
    const int steps = StepsToReach(highest, step);
    const double top_value = steps * step;
    auto Y = [&](double v) { return bottom - (bottom - top) * v / top_value; };

    SvgPaint grid;
    grid.stroke = "#e6e6e6";
    SvgPaint frame;
    frame.stroke = "#000000";
    for (int i = 0; i <= steps; ++i) {
        const double v = i * step;
        svg.Line({left, Y(v)}, {right, Y(v)}, grid);
        svg.Line({left - 4, Y(v)}, {left, Y(v)}, frame);
        svg.Text({left - 6, Y(v) + 4}, AxisNumberText(v), kFont, Anchor::End, "#000000");
    }
    svg.Rect(left, top, right - left, bottom - top, frame, number == 1 ? "plot" : "plot-" + std::to_string(number));
    svg.Text({14, (top + bottom) / 2}, panel.unit, kFont, Anchor::Middle, "#000000", true);

    const size_t groups = std::max<size_t>(1, panel.barNames.size());
    const double slot = (right - left) / static_cast<double>(groups);
    const double barWidth = slot * 0.8 / static_cast<double>(std::max<size_t>(1, panel.bars.size()));
    // A name is left out where it would run into the one before or off the chart: many
    // measurements, thin slots.
    double freeFrom = 0;
    for (size_t g = 0; g < panel.barNames.size(); ++g) {
        const double centre = left + slot * (static_cast<double>(g) + 0.5);
        const double half = 3.1 * static_cast<double>(panel.barNames[g].size());
        if (centre - half < freeFrom || centre + half > right + 16)
            continue;
        svg.Text({centre, bottom + 16}, panel.barNames[g], kFont, Anchor::Middle, "#000000");
        freeFrom = centre + half + 6;
    }
    for (size_t i = 0; i < panel.bars.size(); ++i) {
        SvgPaint paint;
        paint.fill = OverlayColour(i);
        for (size_t g = 0; g < panel.bars[i].size() && g < panel.barNames.size(); ++g) {
            const double v = panel.bars[i][g];
            if (!std::isfinite(v) || v <= 0)
                continue;
            const double x = left + slot * static_cast<double>(g) + slot * 0.1 + barWidth * static_cast<double>(i);
            svg.Rect(x, Y(v), barWidth, bottom - Y(v), paint,
                     g == 0 && number == 1 ? "series-" + std::to_string(i + 1) : std::string());
        }
    }
}

std::string DrawBars(const OverlayData& data, int width, int height)
{
    OverlayPanel first;
    first.unit = data.unit;
    first.barNames = data.barNames;
    for (const OverlaySeries& s : data.series)
        first.bars.push_back(s.bars);
    // The panels share the height below the title, each with room for its names beneath and
    // at least kLowestPanel for its bars; those that do not fit are counted, not drawn.
    const double left = 72, right = width - 16.0, top = 52;
    const size_t room = std::max<size_t>(1, static_cast<size_t>((height - top) / (kLowestPanel + 52)));
    std::vector<const OverlayPanel*> panels = {&first};
    for (size_t p = 0; p < data.panels.size() && panels.size() < room; ++p)
        panels.push_back(&data.panels[p]);
    const double band = (height - top) / static_cast<double>(panels.size());
    SvgDocument svg(width, height);
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, width, height, background);
    svg.Text({left, 20}, data.title, kFont + 2, Anchor::Start, "#000000");
    const size_t left_out = 1 + data.panels.size() - panels.size();
    if (left_out > 0)
        svg.Text({left, 38}, std::to_string(left_out) + (left_out == 1 ? " figure" : " figures") +
                                 " not drawn: no room for more panels in this height",
                 kFont, Anchor::Start, "#000000");
    for (size_t p = 0; p < panels.size(); ++p) {
        const double panelTop = top + band * static_cast<double>(p);
        DrawBarPanel(svg, *panels[p], left, right, panelTop + (p ? 12 : 0), panelTop + band - 40, p + 1);
    }
    DrawLegend(svg, data, right, top, top + band - 40);
    return svg.Render();
}

}  // namespace

const char* OverlayColour(size_t index)
{
    return kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
}

std::string OverlayChartSvg(const OverlayData& data, int width, int height)
{
    return data.scan ? DrawScans(data, width, height) : DrawBars(data, width, height);
}
