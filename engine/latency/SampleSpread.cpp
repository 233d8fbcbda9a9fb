// Median and percentiles of samples, by the one rule of every report.
#include "engine/latency/SampleSpread.h"

#include "engine/statistics/SampleSummary.h"

SampleSpread SpreadOf(std::vector<double> samples)
{
    SampleSpread spread;
    const std::vector<double> sorted = SortedWithoutNaN(samples);
    if (sorted.empty())
        return spread;
    spread.median = MedianOfSorted(sorted);
    spread.p10 = PercentileOfSorted(sorted, 0.1);
    spread.p90 = PercentileOfSorted(sorted, 0.9);
    spread.count = sorted.size();
    return spread;
}
