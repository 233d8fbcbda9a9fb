// Laying out the scan chart: its axes, curves and markers.
#include "chart/ScanChartLayout.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"

namespace {

const double kLeftMargin = 64;
const double kRightMargin = 56;
const double kTopMargin = 64;
const double kBottomMargin = 44;
const double kLabelSpacing = 40;  // the least room between two size labels, in pixels
const double kCharacterWidth = 0.62 * kScanChartFontSize;  // a generous average for the sans serif

// "4K", "512K", "1M", "2G": sizes on the axis are powers of two.
std::string SizeLabel(double kb)
{
    const long long whole = std::llround(kb);
    if (whole >= 1048576 && whole % 1048576 == 0)
        return std::to_string(whole / 1048576) + "G";
    if (whole >= 1024 && whole % 1024 == 0)
        return std::to_string(whole / 1024) + "M";
    return std::to_string(whole) + "K";
}

}  // namespace

double ScanChartLayout::X(double kb) const
{
    const double span = std::log2(maxKB) - std::log2(minKB);
    return left + (std::log2(kb) - std::log2(minKB)) / span * (right - left);
}

double ScanChartLayout::YCopy(double mbs) const
{
    return bottom - mbs / maxMBs * (bottom - top);
}

double ScanChartLayout::YLatency(double ns) const
{
    const double span = std::log10(maxNs) - std::log10(minNs);
    return bottom - (std::log10(ns) - std::log10(minNs)) / span * (bottom - top);
}

ScanChartLayout LayOutScanChart(const ScanChartData& data, int width, int height)
{
    ScanChartLayout c;
    c.width = width;
    c.height = height;
    c.left = kLeftMargin;
    c.top = kTopMargin;
    c.right = width - kRightMargin;
    c.bottom = height - kBottomMargin;
    c.title = "tarvolen-cli scan: copy bandwidth and load latency by block size";

    double smallest = 0, largest = 0, fastest = 0, lowNs = 0, highNs = 0;
    for (const ScanChartPoint& point : data.points) {
        smallest = smallest == 0 ? point.sizeKB : std::min<double>(smallest, point.sizeKB);
        largest = std::max<double>(largest, point.sizeKB);
        const double rate = point.copyMBs;
        if (std::isfinite(rate))
            fastest = std::max(fastest, rate);
        for (const double ns : {point.latencyNs, point.latencyHugeNs})
            if (std::isfinite(ns) && ns > 0) {
                lowNs = lowNs == 0 ? ns : std::min(lowNs, ns);
                highNs = std::max(highNs, ns);
            }
    }

    // The size axis spans the sizes measured, at least a doubling each way around one size.
    if (largest > smallest) {
        c.minKB = smallest;
        c.maxKB = largest;
    } else {
        const double only = smallest > 0 ? smallest : 1;
        c.minKB = only / 2;
        c.maxKB = only * 2;
    }
    const double firstPower = std::ceil(std::log2(c.minKB) - 1e-9);
    const double lastPower = std::floor(std::log2(c.maxKB) + 1e-9);
    const double doublingPixels = (c.right - c.left) / (std::log2(c.maxKB) - std::log2(c.minKB));
    int every = 1;
    while (every * doublingPixels < kLabelSpacing && every < 64)
        every *= 2;
    for (double power = firstPower; power <= lastPower; ++power) {
        const double kb = std::exp2(power);
        const bool labelled = static_cast<long long>(power) % every == 0;
        c.sizeTicks.push_back({c.X(kb), labelled ? SizeLabel(kb) : std::string()});
    }

    // Bandwidth: from 0 to a round number, in as many steps as the height has room for.
    const LinearAxis copy = LinearAxisTo(fastest, TicksFitting(c.bottom - c.top));
    c.maxMBs = copy.top;
    for (int i = 0; i <= copy.steps; ++i)
        c.copyTicks.push_back({c.YCopy(copy.Tick(i)), AxisTickText(copy.Tick(i), copy.step)});

    // Latency: whole decades around the latencies measured; 1, 2 and 5 of each decade.
    const Decades decades = DecadesAround(lowNs > 0 ? lowNs : 1, highNs > 0 ? highNs : 10);
    c.minNs = PowerOfTen(decades.first);
    c.maxNs = PowerOfTen(decades.last);
    const bool fewDecades = decades.last - decades.first <= 3;
    for (int exponent = decades.first; exponent <= decades.last; ++exponent)
        for (double factor : {1.0, 2.0, 5.0}) {
            if (exponent == decades.last && factor > 1)
                break;
            const double ns = PowerOfTen(exponent) * factor;
            const bool labelled = factor == 1.0 || fewDecades;
            c.latencyTicks.push_back({c.YLatency(ns), labelled ? LogAxisText(ns) : std::string()});
        }

    for (const ScanChartPoint& point : data.points) {
        const double rate = point.copyMBs;
        if (std::isfinite(rate))
            c.copyLine.push_back({c.X(point.sizeKB), c.YCopy(rate)});
        const double ns = point.latencyNs;
        if (std::isfinite(ns) && ns > 0)
            c.latencyLine.push_back({c.X(point.sizeKB), c.YLatency(ns)});
        const double hugeNs = point.latencyHugeNs;
        if (std::isfinite(hugeNs) && hugeNs > 0)
            c.latencyHugeLine.push_back({c.X(point.sizeKB), c.YLatency(hugeNs)});
    }

    // Measured labels stand left of their line, reported ones right of it (the two are often
    // close), unless that would leave the plot.
    const auto within = [&](double kb) { return kb >= c.minKB && kb <= c.maxKB; };
    const auto marker = [&](int level, double kb, bool preferLeft) {
        const std::string label = "L" + std::to_string(level) + " " + SizeLabel(kb);
        const double x = c.X(kb);
        const double room = kScanChartMarkerGap + kCharacterWidth * static_cast<double>(label.size());
        const bool left = preferLeft ? x - room >= c.left : x + room > c.right;
        return ChartMarker{x, label, left};
    };
    for (const ScanChartLevel& level : data.levels) {
        if (within(level.measuredKB))
            c.measured.push_back(marker(level.level, level.measuredKB, true));
        if (level.reportedKB != 0 && within(level.reportedKB))
            c.reported.push_back(marker(level.level, level.reportedKB, false));
    }
    return c;
}
