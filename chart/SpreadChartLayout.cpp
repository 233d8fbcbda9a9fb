// Where each report's dot, the box and the axis go.
#include "chart/SpreadChartLayout.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"

namespace {

const double kMarginLeft = 16;
const double kMarginRight = 16;
const double kTitleHeight = 22;
const double kAxisHeight = 22;
// The least span of the axis around 1: two hundredths either way, so its labels of two
// decimals stay apart.
const double kLeastLow = 0.98;
const double kLeastHigh = 1.02;

// The ratio at 'share' (0 to 1) of the sorted values, interpolated.
double Quantile(const std::vector<double>& sorted, double share)
{
    const double at = share * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// A finite ratio within what the axis draws, so that no dot's pixel overflows.
double Drawable(double ratio)
{
    return std::max(-kAxisLargest, std::min(ratio, kAxisLargest));
}

// A fixed scatter from 0 to 1 for a report's dot, so that equal ratios do not hide each other
// and the chart is the same every time.
double Scatter(size_t report)
{
    const double golden = 0.6180339887498949;
    const double value = static_cast<double>(report) * golden;
    return value - std::floor(value);
}

}  // namespace

double SpreadChartLayout::X(double ratio) const
{
    return left + (ratio - minRatio) / (maxRatio - minRatio) * (right - left);
}

SpreadChartLayout LayOutSpreadChart(const SpreadChartData& data, int width, int height)
{
    SpreadChartLayout c;
    c.width = std::max(width, 200);
    c.height = std::max(height, 80);
    c.title = data.title;
    c.left = kMarginLeft;
    c.right = c.width - kMarginRight;
    c.top = kTitleHeight;
    c.bottom = c.height - kAxisHeight;

    std::vector<double> sorted;
    for (double ratio : data.ratios)
        if (std::isfinite(ratio))
            sorted.push_back(Drawable(ratio));
    std::sort(sorted.begin(), sorted.end());
    double low = kLeastLow, high = kLeastHigh;
    if (!sorted.empty()) {
        low = std::min(low, sorted.front());
        high = std::max(high, sorted.back());
    }
    const double step = NiceStep((high - low) / 6);
    // A low end on a step stays the axis's end, though the division lands a hair below it.
    c.minRatio = std::floor(low / step + 1e-9) * step;
    const int steps = StepsToReach(high - c.minRatio, step);
    c.maxRatio = c.minRatio + steps * step;
    for (int i = 0; i <= steps; ++i) {
        const double ratio = c.minRatio + i * step;
        c.ticks.push_back({c.X(ratio), AxisNumberText(ratio)});
    }
    c.medianX = c.X(1);

    c.q1X = c.q3X = c.lowX = c.highX = c.medianX;
    if (!sorted.empty()) {
        const double q1 = Quantile(sorted, 0.25), q3 = Quantile(sorted, 0.75);
        const double reach = 1.5 * (q3 - q1);
        double lowest = q1, highest = q3;
        for (double ratio : sorted) {
            if (ratio >= q1 - reach)
                lowest = std::min(lowest, ratio);
            if (ratio <= q3 + reach)
                highest = std::max(highest, ratio);
        }
        c.q1X = c.X(q1);
        c.q3X = c.X(q3);
        c.lowX = c.X(lowest);
        c.highX = c.X(highest);
    }

    // The dots scattered over the band's middle three fifths; outliers drawn last.
    const double bandTop = c.top + (c.bottom - c.top) * 0.2, bandHeight = (c.bottom - c.top) * 0.6;
    std::vector<size_t> outliers;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < data.ratios.size(); ++i) {
            const bool outlier = i < data.outliers.size() && data.outliers[i];
            if (!std::isfinite(data.ratios[i]) || outlier != (pass == 1))
                continue;
            const double ratio = Drawable(data.ratios[i]);
            c.dots.push_back({{c.X(ratio), bandTop + bandHeight * Scatter(i)}, i, outlier});
            if (outlier)
                outliers.push_back(i);
        }

    // The furthest outliers from 1 named, above their dots.
    std::stable_sort(outliers.begin(), outliers.end(), [&](size_t a, size_t b) {
        return std::fabs(data.ratios[a] - 1) > std::fabs(data.ratios[b] - 1);
    });
    for (size_t n = 0; n < outliers.size() && n < kSpreadChartNames; ++n) {
        const size_t i = outliers[n];
        const std::string label = i < data.labels.size() ? data.labels[i] : std::to_string(i + 1);
        const double x = c.X(Drawable(data.ratios[i]));
        c.names.push_back({{x, c.top + 10 + 11 * static_cast<double>(n % 2)}, label});
    }
    return c;
}
