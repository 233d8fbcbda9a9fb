// Median and percentiles of samples.
#include "engine/latency/SampleSpread.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest rank: the smallest sample with at least 'percent' of the samples at or below it.
double Percentile(const std::vector<double>& sorted, double percent)
{
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

SampleSpread SpreadOf(std::vector<double> samples)
{
    SampleSpread spread;
    if (samples.empty())
        return spread;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    spread.median = samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    spread.p10 = Percentile(samples, 10);
    spread.p90 = Percentile(samples, 90);
    spread.count = samples.size();
    return spread;
}
