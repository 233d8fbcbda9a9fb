// Grouped bars of the bandwidth command: groups by place, bars by kernel.
#include "chart/BandwidthChart.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"

namespace {

const char* const kPalette[] = {"#1f5fbf", "#d9622b", "#2e9e44", "#b8336a", "#7a52c7",
                                "#a0892c", "#2b9fb0", "#6b6b6b", "#c23b22", "#3f7f3f"};

}  // namespace

void DrawBandwidthChart(ChartCanvas& canvas, const BandwidthChartData& data, int width, int height)
{
    const std::vector<std::string>& groups = data.groups;
    const std::vector<std::string>& kernels = data.kernels;
    double top = 0;
    for (const auto& group : data.mibs)
        for (double mibs : group)
            if (std::isfinite(mibs))
                top = std::max(top, mibs);

    canvas.Rect(0, 0, width, height, {"#ffffff", "none", 1, ""});
    const double legendRows = std::ceil(kernels.size() / 4.0);
    const double left = 70, right = 10, topMargin = 30;
    const double bottom = 40 + 14 * legendRows;
    const double plotW = std::max(10.0, width - left - right);
    const double plotH = std::max(10.0, height - topMargin - bottom);
    const ChartPaint axis{"none", "#000000", 1, ""};
    canvas.Text({width / 2.0, 18}, "bandwidth by kernel (kernel bytes, MiB/s)", 13,
             ChartCanvas::Anchor::Middle, "#000000");
    canvas.Line({left, topMargin}, {left, topMargin + plotH}, axis);
    canvas.Line({left, topMargin + plotH}, {left + plotW, topMargin + plotH}, axis);
    const LinearAxis scale = LinearAxisTo(top, TicksFitting(plotH));
    top = scale.top;
    for (int tick = 0; tick <= scale.steps; ++tick) {
        const double y = topMargin + plotH - plotH * scale.Tick(tick) / top;
        canvas.Line({left - 4, y}, {left, y}, axis);
        canvas.Text({left - 6, y + 4}, AxisTickText(scale.Tick(tick), scale.step), 10,
                 ChartCanvas::Anchor::End, "#000000");
    }
    const double groupW = groups.empty() ? plotW : plotW / groups.size();
    const double barW = kernels.empty() ? 0 : groupW * 0.8 / kernels.size();
    for (size_t g = 0; g < groups.size(); ++g) {
        const double x0 = left + g * groupW + groupW * 0.1;
        for (size_t k = 0; k < kernels.size(); ++k) {
            const double mibs = data.mibs[g][k];
            if (!std::isfinite(mibs))
                continue;
            const double h = plotH * mibs / top;
            canvas.Rect(x0 + k * barW, topMargin + plotH - h, barW, h,
                     {kPalette[k % 10], "none", 1, ""},
                     "bar-" + std::to_string(g) + "-" + std::to_string(k));
        }
        canvas.Text({x0 + groupW * 0.4, topMargin + plotH + 16}, groups[g], 11,
                 ChartCanvas::Anchor::Middle, "#000000");
    }
    for (size_t k = 0; k < kernels.size(); ++k) {
        const double x = left + (k % 4) * (plotW / 4);
        const double y = topMargin + plotH + 36 + 14 * (k / 4);
        canvas.Rect(x, y - 9, 10, 10, {kPalette[k % 10], "none", 1, ""});
        canvas.Text({x + 14, y}, kernels[k], 10, ChartCanvas::Anchor::Start, "#000000");
    }
}
