// The ratio of two samples' medians with its bootstrap confidence interval.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fewer runs than this on either side give the ratio without an interval.
const size_t kMinimumRunsForInterval = 5;

struct BootstrapSettings
{
    int resamples = 2000;
    double confidence = 0.95;
    uint64_t seed = 0x5461727665ull;  // fixed: the same reports give the same interval
};

struct MedianRatio
{
    double ratio;          // median(candidate) / median(baseline); NaN when it has no meaning
    bool hasInterval = false;
    double low;            // the interval's ends; NaN without an interval
    double high;
    std::string noInterval;  // why there is no interval (one sentence), "" when there is one
};

// The ratio median(candidate) / median(baseline) and its percentile bootstrap interval: each
// resample draws as many values as each sample holds, with replacement, from the baseline
// and then from the candidate (indices into the ascending sample, Splitmix64::Below), and
// takes the ratio of the two medians; the interval's ends are the (1 - confidence) / 2 and
// (1 + confidence) / 2 quantiles of those ratios (PercentileOfSorted). NaN values are left
// out. An interval needs kMinimumRunsForInterval values on both sides, all of them positive
// and finite.
MedianRatio CompareMedians(const std::vector<double>& baseline, const std::vector<double>& candidate,
                           const BootstrapSettings& settings = BootstrapSettings());
