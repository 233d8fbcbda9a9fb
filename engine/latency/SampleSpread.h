// The middle and the spread of a set of samples.
#pragma once

#include <cstddef>
#include <vector>

struct SampleSpread
{
    double median = 0;
    double p10 = 0;   // the 10th percentile (PercentileOfSorted's linear rule)
    double p90 = 0;   // the 90th percentile (the same)
    size_t count = 0;
};

// The median (the mean of the middle two for an even count) and the 10th and 90th
// percentiles by the rule every report's p10 and p90 follow (SampleSummary's linear
// interpolation); all 0 for no samples.
SampleSpread SpreadOf(std::vector<double> samples);
