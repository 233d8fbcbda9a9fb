// The core-to-core matrix summarised by the machine's model: each pair of processors by the
// closest thing the model says they share, and the latency of each such kind of pair.
#pragma once

#include <vector>

#include "engine/latency/SampleSpread.h"
#include "engine/machine/MachineTopology.h"

enum class PairRelation
{
    SmtSiblings,  // hardware threads of one core
    SameL2,       // one level-2 cache
    SameL3,       // one level-3 cache domain
    SameNode,     // one NUMA node, no cache
    Across,       // none of these
};

// "SMT siblings", "same L2", "same L3 domain", "same NUMA node", "across"; the JSON's keys
// "smt_siblings", "same_l2", "same_l3", "same_node", "across".
const char* PairRelationName(PairRelation relation);
const char* PairRelationKey(PairRelation relation);

// The closest the two processors are in the model; false when it knows nothing of 'a'.
bool RelationOf(const MachineTopology& topology, int a, int b, PairRelation& relation);

struct RelationLatency
{
    PairRelation relation;
    SampleSpread ns;  // over the unordered pairs of the kind, each the mean of its two ways
};

// 'ns[i][j]': one way from processors[i] to processors[j], a non-positive number where not
// measured. One entry per kind of pair the matrix has, closest first.
std::vector<RelationLatency> LatencyByRelation(const MachineTopology& topology, const std::vector<int>& processors,
                                               const std::vector<std::vector<double>>& ns);

// The processors ordered by where they sit: NUMA node, then last-level cache domain, L2 and
// core (by their first processor), then number; unknown places last.
std::vector<int> OrderByDomain(const MachineTopology& topology, std::vector<int> processors);
