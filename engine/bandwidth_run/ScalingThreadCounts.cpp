// Doublings, the domain boundaries and every allowed processor.
#include "engine/bandwidth_run/ScalingThreadCounts.h"

#include <algorithm>

std::vector<int> ScalingThreadCounts(int allowed, const std::vector<int>& domainSizes)
{
    std::vector<int> counts;
    if (allowed < 1)
        return counts;
    for (long long count = 1; count < allowed; count *= 2)
        counts.push_back(static_cast<int>(count));
    for (int size : domainSizes)
        if (size >= 1 && size <= allowed)
            counts.push_back(size);
    counts.push_back(allowed);
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}
