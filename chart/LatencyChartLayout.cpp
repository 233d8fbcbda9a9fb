// Laying out the latency chart: two logarithmic axes and one line per series.
#include "chart/LatencyChartLayout.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"

namespace {

// Turns measured series into pixel positions. A first pass over the points finds the ranges that
// become the axes' ends; only then can X and Y place ticks and points, as both read those ends and
// the plot's edges from the layout. Both passes apply the same test to a point, so none that is
// drawn lies outside the chains' range or has a figure without a logarithm.
const double kLeftMargin = 64;
const double kRightMargin = 24;
const double kTopMargin = 40;
const double kBottomMargin = 44;
const double kLegendRow = 16;

}  // namespace

LogScale LatencyChartLayout::ChainsScale() const
{
    return {LogBase::Two, minChains, maxChains, left, right};
}

double LatencyChartLayout::X(double chains) const
{
    return ChainsScale().Pixel(chains);
}

double LatencyChartLayout::Y(double ns) const
{
    // The low end goes with 'bottom', so a higher latency gets a smaller y, as pixels count
    // downwards.
    return LogScale{LogBase::Ten, minNs, maxNs, bottom, top}.Pixel(ns);
}

LatencyChartLayout LayOutLatencyChart(const std::vector<LatencyChartSeries>& series, int width,
                                      int height)
{
    LatencyChartLayout c;
    c.width = width;
    c.height = height;
    c.title = "tarvolen-cli latency: ns per load against independent chains in one thread";
    // The legend stands above the plot, one row per series.
    c.left = kLeftMargin;
    c.top = kTopMargin + kLegendRow * static_cast<double>(series.size());
    c.right = width - kRightMargin;
    // Many legend rows push the top down, so the plot keeps at least 40 pixels: at height 200 with
    // five series it runs from 120 to 160, not 156.
    c.bottom = std::max(c.top + 40, height - kBottomMargin);

    // 0 means nothing found yet; no accepted point can have it, as chains are at least 1 and
    // latencies above 0.
    int fewest = 0, most = 0;
    double lowNs = 0, highNs = 0;
    for (const LatencyChartSeries& s : series)
        for (const auto& point : s.points) {
            if (!(std::isfinite(point.second) && point.second > 0) || point.first < 1)
                continue;
            fewest = fewest == 0 ? point.first : std::min(fewest, point.first);
            most = std::max(most, point.first);
            lowNs = lowNs == 0 ? point.second : std::min(lowNs, point.second);
            highNs = std::max(highNs, point.second);
        }
    c.minChains = fewest > 0 ? fewest : 1;
    // Equal ends would leave the axis no span: a lone count of 4 gets an axis from 4 to 8, and no
    // points at all one from 1 to 2.
    c.maxChains = most > c.minChains ? most : c.minChains * 2;
    const Decades decades = DecadesAround(lowNs > 0 ? lowNs : 1, highNs > 0 ? highNs : 10);
    c.minNs = PowerOfTen(decades.first);
    c.maxNs = PowerOfTen(decades.last);

    for (const int power : c.ChainsScale().WholePowers()) {
        const double chains = PowerOf(LogBase::Two, power);
        c.chainTicks.push_back({c.X(chains), std::to_string(std::llround(chains))});
    }
    // 2 and 5 labelled too where a decade is tall enough to hold three labels.
    const bool tallDecades = (c.bottom - c.top) / (decades.last - decades.first) >= 3 * kLeastTickSpacing;
    for (const DecadeTick& tick : DecadeTicks(decades, tallDecades))
        c.nsTicks.push_back({c.Y(tick.value), tick.labelled ? LogAxisText(tick.value) : std::string()});
    for (const LatencyChartSeries& s : series) {
        LatencyChartLine line;
        line.label = s.label;
        for (const auto& point : s.points)
            if (std::isfinite(point.second) && point.second > 0 && point.first >= 1)
                line.points.push_back({c.X(point.first), c.Y(point.second)});
        // A series without a usable point still gets its line, so that indices, colours and legend
        // rows keep matching the series.
        c.lines.push_back(line);
    }
    return c;
}
