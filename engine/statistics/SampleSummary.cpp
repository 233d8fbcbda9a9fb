// The summary of a sample: quantiles by linear interpolation, mean and spread; the
// precise rate.
#include "engine/statistics/SampleSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::vector<double> SortedWithoutNaN(const std::vector<double>& values)
{
    std::vector<double> sorted;
    sorted.reserve(values.size());
    for (double value : values)
        if (!std::isnan(value))
            sorted.push_back(value);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

double PercentileOfSorted(const std::vector<double>& sorted, double p)
{
    if (sorted.empty() || std::isnan(p))
        return kNaN;
    p = std::min(1.0, std::max(0.0, p));
    const double rank = static_cast<double>(sorted.size() - 1) * p;
    const size_t below = static_cast<size_t>(std::floor(rank));
    if (below + 1 >= sorted.size())
        return sorted.back();
    const double fraction = rank - static_cast<double>(below);
    // Equal neighbours give that value exactly, also when they are infinite.
    if (fraction == 0 || sorted[below] == sorted[below + 1])
        return sorted[below];
    return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

double MedianOfSorted(const std::vector<double>& sorted)
{
    if (sorted.empty())
        return kNaN;
    const size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    return (sorted[middle - 1] + sorted[middle]) / 2;
}

SampleSummary Summarize(const std::vector<double>& values)
{
    const std::vector<double> sorted = SortedWithoutNaN(values);
    SampleSummary summary;
    summary.count = sorted.size();
    summary.min = sorted.empty() ? kNaN : sorted.front();
    summary.p10 = PercentileOfSorted(sorted, 0.1);
    summary.median = MedianOfSorted(sorted);
    summary.p90 = PercentileOfSorted(sorted, 0.9);
    summary.max = sorted.empty() ? kNaN : sorted.back();

    // Summed as distances from the smallest value: equal values give their own value as the
    // mean exactly (and no spread), and large values keep their low digits.
    summary.mean = kNaN;
    if (!sorted.empty()) {
        double sum = 0;
        for (double value : sorted)
            sum += value - sorted.front();
        summary.mean = sum == 0 ? sorted.front()
                                : sorted.front() + sum / static_cast<double>(sorted.size());
    }

    // Two passes: the squares of the deviations from the mean, not the difference of two
    // large sums, so that a tight spread around a large value keeps its digits.
    summary.cv = kNaN;
    if (sorted.size() >= 2 && summary.mean != 0 && std::isfinite(summary.mean)) {
        double squares = 0;
        for (double value : sorted)
            squares += (value - summary.mean) * (value - summary.mean);
        const double deviation = std::sqrt(squares / static_cast<double>(sorted.size() - 1));
        summary.cv = deviation / std::fabs(summary.mean);
    }
    return summary;
}

double MinimumOf(const std::vector<double>& values)
{
    const std::vector<double> sorted = SortedWithoutNaN(values);
    return sorted.empty() ? kNaN : sorted.front();
}

double MedianOf(const std::vector<double>& values)
{
    return MedianOfSorted(SortedWithoutNaN(values));
}

double MaximumOf(const std::vector<double>& values)
{
    const std::vector<double> sorted = SortedWithoutNaN(values);
    return sorted.empty() ? kNaN : sorted.back();
}

double PreciseRate(double megabytes, double elapsedUs)
{
    if (!(elapsedUs > 0))
        return kNaN;
    return megabytes * 1e6 / elapsedUs;
}
