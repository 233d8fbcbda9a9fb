// The core-to-core matrix summarised by what it measured: the processors grouped by their
// latencies to one another, each group's latency, and the latency across groups.
#pragma once

#include <string>
#include <vector>

#include "engine/latency/SampleSpread.h"

// Pairs whose latencies differ by more than this factor lie in different groups.
const double kLatencyGroupJump = 1.5;

struct LatencyGroup
{
    std::vector<int> processors;  // in the matrix's order
    SampleSpread ns;              // over the ordered pairs within (count 0: a group of one)
};

struct LatencyGroups
{
    std::vector<LatencyGroup> groups;  // ordered by their first processor's place
    SampleSpread acrossNs;             // over the ordered pairs between groups (count 0: one group)
    double splitNs = 0;                // the latency at the jump, the highest within a group; 0: one group
};

// 'ns[i][j]': one way from processors[i] to processors[j]; what is not a positive number
// (the diagonal, a pair not measured) counts for nothing. Each unordered pair counts as the
// mean of its two directions. The pairs sorted, the largest jump between neighbours splits
// them where it exceeds 'jump' times; then each processor not yet in a group starts one and
// takes every other such processor within the split of it. No jump: one group of all.
LatencyGroups GroupByLatency(const std::vector<int>& processors, const std::vector<std::vector<double>>& ns,
                             double jump = kLatencyGroupJump);

// "0-3,8,10-11": the processors as ranges, in their order.
std::string ProcessorRanges(const std::vector<int>& processors);
