// Summaries of the runs' figures.
#include "engine/SampleSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Reduces run figures to a minimum, median or maximum, and turns megabytes and microseconds into a
// rate. The summaries work on a sorted copy without NaN values, which would break the ordering
// std::sort relies on; a list with nothing left gives NaN.
std::vector<double> Sorted(const std::vector<double>& values)
{
    std::vector<double> sorted;
    for (double value : values)
        if (!std::isnan(value))
            sorted.push_back(value);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double MinimumOf(const std::vector<double>& values)
{
    const std::vector<double> sorted = Sorted(values);
    return sorted.empty() ? kNaN : sorted.front();
}

double MedianOf(const std::vector<double>& values)
{
    const std::vector<double> sorted = Sorted(values);
    if (sorted.empty())
        return kNaN;
    const size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    // For 1, 2, 3, 4 middle is 2, so the result is (2 + 3) / 2 = 2.5.
    return (sorted[middle - 1] + sorted[middle]) / 2;
}

double MaximumOf(const std::vector<double>& values)
{
    const std::vector<double> sorted = Sorted(values);
    return sorted.empty() ? kNaN : sorted.back();
}

double PreciseRate(double megabytes, double elapsedUs)
{
    // Written as a negation so that a NaN time is caught along with zero and negative ones.
    if (!(elapsedUs > 0))
        return kNaN;
    return megabytes * 1e6 / elapsedUs;
}
