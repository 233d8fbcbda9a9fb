// Grouped bars of the bandwidth command: groups by place, bars by kernel.
#include "cli/bandwidth/BandwidthChart.h"

#include <algorithm>
#include <cmath>

#include "cli/chart/SvgDocument.h"
#include "report/NumberText.h"

namespace {

const char* const kPalette[] = {"#1f5fbf", "#d9622b", "#2e9e44", "#b8336a", "#7a52c7",
                                "#a0892c", "#2b9fb0", "#6b6b6b", "#c23b22", "#3f7f3f"};

std::string GroupOf(const BandwidthSample& s)
{
    return s.place.empty() ? std::to_string(s.workingSetBytes / 1024) + " KB" : s.place;
}

}  // namespace

std::string BandwidthChartSvg(const std::vector<BandwidthSample>& results, int width, int height)
{
    std::vector<std::string> groups, kernels;
    for (const BandwidthSample& s : results) {
        if (std::find(groups.begin(), groups.end(), GroupOf(s)) == groups.end())
            groups.push_back(GroupOf(s));
        if (std::find(kernels.begin(), kernels.end(), s.kernel) == kernels.end())
            kernels.push_back(s.kernel);
    }
    // The figure of each group and kernel: the sample with the most threads.
    std::vector<std::vector<const BandwidthSample*>> bars(
        groups.size(), std::vector<const BandwidthSample*>(kernels.size(), nullptr));
    double top = 0;
    for (const BandwidthSample& s : results) {
        const size_t g = std::find(groups.begin(), groups.end(), GroupOf(s)) - groups.begin();
        const size_t k = std::find(kernels.begin(), kernels.end(), s.kernel) - kernels.begin();
        const BandwidthSample*& bar = bars[g][k];
        if (bar == nullptr || s.threads > bar->threads)
            bar = &s;
    }
    for (const auto& group : bars)
        for (const BandwidthSample* s : group)
            if (s && std::isfinite(s->KernelMbS()))
                top = std::max(top, s->KernelMbS());

    SvgDocument svg(width, height);
    svg.Rect(0, 0, width, height, {"#ffffff", "none", 1, ""});
    const double legendRows = std::ceil(kernels.size() / 4.0);
    const double left = 70, right = 10, topMargin = 30;
    const double bottom = 40 + 14 * legendRows;
    const double plotW = std::max(10.0, width - left - right);
    const double plotH = std::max(10.0, height - topMargin - bottom);
    const SvgPaint axis{"none", "#000000", 1, ""};
    svg.Text({width / 2.0, 18}, "bandwidth by kernel (kernel bytes, MiB/s)", 13,
             SvgDocument::Anchor::Middle, "#000000");
    svg.Line({left, topMargin}, {left, topMargin + plotH}, axis);
    svg.Line({left, topMargin + plotH}, {left + plotW, topMargin + plotH}, axis);
    if (top <= 0)
        top = 1;
    for (int tick = 0; tick <= 4; ++tick) {
        const double y = topMargin + plotH - plotH * tick / 4.0;
        svg.Line({left - 4, y}, {left, y}, axis);
        svg.Text({left - 6, y + 4}, FixedText(top * tick / 4.0, 0, "-"), 10,
                 SvgDocument::Anchor::End, "#000000");
    }
    const double groupW = groups.empty() ? plotW : plotW / groups.size();
    const double barW = kernels.empty() ? 0 : groupW * 0.8 / kernels.size();
    for (size_t g = 0; g < groups.size(); ++g) {
        const double x0 = left + g * groupW + groupW * 0.1;
        for (size_t k = 0; k < kernels.size(); ++k) {
            const BandwidthSample* s = bars[g][k];
            if (s == nullptr || !std::isfinite(s->KernelMbS()))
                continue;
            const double h = plotH * s->KernelMbS() / top;
            svg.Rect(x0 + k * barW, topMargin + plotH - h, barW, h,
                     {kPalette[k % 10], "none", 1, ""},
                     "bar-" + std::to_string(g) + "-" + std::to_string(k));
        }
        svg.Text({x0 + groupW * 0.4, topMargin + plotH + 16}, groups[g], 11,
                 SvgDocument::Anchor::Middle, "#000000");
    }
    for (size_t k = 0; k < kernels.size(); ++k) {
        const double x = left + (k % 4) * (plotW / 4);
        const double y = topMargin + plotH + 36 + 14 * (k / 4);
        svg.Rect(x, y - 9, 10, 10, {kPalette[k % 10], "none", 1, ""});
        svg.Text({x + 14, y}, kernels[k], 10, SvgDocument::Anchor::Start, "#000000");
    }
    return svg.Render();
}
