// The summary of one figure's runs: count, min, p10, median, p90, max, mean and the
// coefficient of variation.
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
