// The bandwidth samples as the chart's figures, and the chart into an SVG document.
#include "cli/bandwidth/BandwidthChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/BandwidthChart.h"
#include "cli/chart/SvgDocument.h"

namespace {

// A sample without a place is named by its size in whole KB: 32768 bytes gives "32 KB". Samples
// that yield the same text share one group of bars.
std::string GroupOf(const BandwidthSample& s)
{
    return s.place.empty() ? std::to_string(s.workingSetBytes / 1024) + " KB" : s.place;
}

// Finds the name or appends it, so a caller gets a valid index either way and the list keeps the
// order in which names were first met.
size_t IndexOf(std::vector<std::string>& list, const std::string& name)
{
    const auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end())
        return static_cast<size_t>(found - list.begin());
    list.push_back(name);
    return list.size() - 1;
}

}  // namespace

BandwidthChartData BandwidthChartDataOf(const std::vector<BandwidthSample>& results)
{
    BandwidthChartData data;
    // This pass completes both lists before the table below is sized from them. The second pass
    // then finds every name and appends none, which keeps its indices in range.
    for (const BandwidthSample& s : results) {
        IndexOf(data.groups, GroupOf(s));
        IndexOf(data.kernels, s.kernel);
    }
    // The figure of each group and kernel: the sample with the most threads.
    std::vector<std::vector<const BandwidthSample*>> bars(
        data.groups.size(), std::vector<const BandwidthSample*>(data.kernels.size(), nullptr));
    for (const BandwidthSample& s : results) {
        const BandwidthSample*& bar = bars[IndexOf(data.groups, GroupOf(s))][IndexOf(data.kernels, s.kernel)];
        // Strictly more threads are needed to replace a bar, so of two samples with equal counts
        // the earlier one stays.
        if (bar == nullptr || s.threads > bar->threads)
            bar = &s;
    }
    for (const auto& group : bars) {
        data.mibs.emplace_back();
        // NaN marks a kernel not measured at this place, so each row keeps one figure per kernel.
        for (const BandwidthSample* s : group)
            data.mibs.back().push_back(s ? s->KernelMbS() : std::numeric_limits<double>::quiet_NaN());
    }
    return data;
}

std::string BandwidthChartSvg(const std::vector<BandwidthSample>& results, int width, int height)
{
    SvgDocument svg(width, height);
    DrawBandwidthChart(svg, BandwidthChartDataOf(results), width, height);
    return svg.Render();
}
