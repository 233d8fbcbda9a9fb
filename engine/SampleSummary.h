// Summaries of a measurement's figures over its runs: the smallest, the median, the largest,
// and the precise rate of an interval.
#pragma once

#include <vector>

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
