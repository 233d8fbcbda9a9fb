// The summary of one figure's runs (count, min, p10, median, p90, max, mean and the
// coefficient of variation, or each of min, median and max alone), and the precise rate.
#pragma once

#include <cstddef>
#include <vector>

struct SampleSummary
{
    size_t count = 0;  // the values summarised (NaN values are left out)
    double min;        // all NaN when count is 0
    double p10;
    double median;
    double p90;
    double max;
    double mean;
    double cv;         // sample standard deviation (n - 1) over the mean; NaN below 2 values
                       // or for a mean of 0
};

// The p-th quantile (p in [0, 1]) of ascending values by linear interpolation between the
// closest ranks: rank h = (n - 1) p, x[floor h] + (h - floor h) (x[floor h + 1] - x[floor h]).
// This is the "linear" method (the default of the common numeric libraries, Hyndman and
// Fan's type 7); p10 of 1, 2, ..., 10 is 1.9. NaN for no values.
double PercentileOfSorted(const std::vector<double>& sorted, double p);

// The median as the 0.5 quantile above: the middle value, or the mean of the two middle ones.
double MedianOfSorted(const std::vector<double>& sorted);

// The ascending finite-or-infinite values, NaN left out.
std::vector<double> SortedWithoutNaN(const std::vector<double>& values);

SampleSummary Summarize(const std::vector<double>& values);

// Smallest, middle and largest of the values; NaN values are left out. The median of an
// even number of values is the mean of the two in the middle. NaN when nothing is left.
double MinimumOf(const std::vector<double>& values);
double MedianOf(const std::vector<double>& values);
double MaximumOf(const std::vector<double>& values);

// The stored rates (float) and milliseconds (uint32_t) as doubles, for the summaries above.
template <typename Number>
std::vector<double> Widened(const std::vector<Number>& values)
{
    return std::vector<double>(values.begin(), values.end());
}

// megabytes × 10^6 / microseconds: the rate rule without the millisecond step; NaN for 0 us.
double PreciseRate(double megabytes, double elapsedUs);
