// Grouping the processors by the measured latencies: the largest jump among the sorted pairs,
// then leader by leader, so that the same matrix always gives the same groups.
#include "engine/latency/CoreToCoreGroups.h"

#include <algorithm>
#include <cmath>

#include "engine/machine/TopologyQuestions.h"

namespace {

bool Counts(double ns)
{
    return std::isfinite(ns) && ns > 0;
}

// The mean of the pair's measured directions; 0 when neither was measured.
double PairNs(const std::vector<std::vector<double>>& ns, size_t i, size_t j)
{
    const double there = ns[i][j], back = ns[j][i];
    if (Counts(there) && Counts(back))
        return (there + back) / 2;
    return Counts(there) ? there : Counts(back) ? back : 0;
}

// The highest latency within a group: below the largest jump, where it exceeds 'jump';
// infinity (one group) where it does not.
double SplitOf(std::vector<double> pairs, double jump)
{
    std::sort(pairs.begin(), pairs.end());
    double best = 0;
    double split = INFINITY;
    for (size_t k = 0; k + 1 < pairs.size(); ++k) {
        const double ratio = pairs[k + 1] / pairs[k];
        if (ratio > jump && ratio > best) {
            best = ratio;
            split = pairs[k];
        }
    }
    return split;
}

}  // namespace

LatencyGroups GroupByLatency(const std::vector<int>& processors, const std::vector<std::vector<double>>& ns,
                             double jump)
{
    LatencyGroups result;
    const size_t n = std::min(processors.size(), ns.size());
    std::vector<double> pairs;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (PairNs(ns, i, j) > 0)
                pairs.push_back(PairNs(ns, i, j));
    const double split = SplitOf(pairs, jump);
    result.splitNs = std::isfinite(split) ? split : 0;

    std::vector<int> groupOf(n, -1);
    for (size_t leader = 0; leader < n; ++leader) {
        if (groupOf[leader] >= 0)
            continue;
        const int group = static_cast<int>(result.groups.size());
        result.groups.emplace_back();
        groupOf[leader] = group;
        result.groups.back().processors.push_back(processors[leader]);
        for (size_t other = leader + 1; other < n; ++other) {
            const double pair = PairNs(ns, leader, other);
            if (groupOf[other] < 0 && pair > 0 && pair <= split) {
                groupOf[other] = group;
                result.groups.back().processors.push_back(processors[other]);
            }
        }
    }

    std::vector<std::vector<double>> within(result.groups.size());
    std::vector<double> across;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j && Counts(ns[i][j]))
                (groupOf[i] == groupOf[j] ? within[static_cast<size_t>(groupOf[i])] : across).push_back(ns[i][j]);
    for (size_t g = 0; g < result.groups.size(); ++g)
        result.groups[g].ns = SpreadOf(within[g]);
    result.acrossNs = SpreadOf(across);
    return result;
}

std::string ProcessorRanges(const std::vector<int>& processors)
{
    return ProcessorListText(processors, 3);  // a pair reads better as "0,1" than as "0-1"
}
