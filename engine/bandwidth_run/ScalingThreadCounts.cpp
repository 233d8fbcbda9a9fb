// Doublings, the domain boundaries and every allowed processor.
#include "engine/bandwidth_run/ScalingThreadCounts.h"

#include <algorithm>

#include "engine/machine/TopologyQuestions.h"

// Picks the thread counts to measure scaling at, and reads from the topology the domain sizes
// worth adding to them. Counts are gathered with repeats, then sorted so that equal ones are
// neighbours, which std::unique needs: 12 allowed with sizes 6 and 12 ends as 1, 2, 4, 6, 8, 12.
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

std::vector<int> DomainBoundaries(const MachineTopology& topology)
{
    std::vector<int> sizes;
    if (topology.allowed.empty())
        return sizes;
    const auto addAllowedOf = [&](const std::vector<int>& processors) {
        const int allowed = static_cast<int>(std::count_if(
            processors.begin(), processors.end(), [&](int processor) { return IsAllowed(topology, processor); }));
        // A domain without an allowed processor adds no boundary.
        if (allowed > 0)
            sizes.push_back(allowed);
    };
    const int first = *std::min_element(topology.allowed.begin(), topology.allowed.end());
    const int level = LastCacheLevel(topology);
    if (level > 0)
        addAllowedOf(SharingCache(topology, level, first));
    const int node = NodeOf(topology, first);
    // A negative node number means the node is not known, so nothing is added for it.
    for (const TopologyNode& n : topology.nodes)
        if (node >= 0 && n.number == node)
            addAllowedOf(n.processors);
    return sizes;
}
