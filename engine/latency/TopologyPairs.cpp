// Pairs of processors by what they share.
#include "engine/latency/TopologyPairs.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

#include "engine/machine/TopologyQuestions.h"

namespace {

// Sorts pairs of processors by the closest thing they share and summarises their latencies, and
// orders processors so that neighbours in the machine stand together. RelationOf classifies one
// pair from the model's cores, caches and nodes; LatencyByRelation collects the matrix's samples
// under that class and hands each set to SpreadOf. OrderByDomain works apart from these, with a
// sort key made from the same model.
bool Holds(const std::vector<int>& processors, int p)
{
    return std::find(processors.begin(), processors.end(), p) != processors.end();
}

bool CoreKnown(const MachineTopology& topology, int p)
{
    for (const TopologyCore& core : topology.cores)
        if (Holds(core.processors, p))
            return true;
    return false;
}

// The first processor of the instance of 'level' holding p; INT_MAX when none.
int DomainOf(const MachineTopology& topology, int level, int p)
{
    const std::vector<int> sharing = SharingCache(topology, level, p);
    return sharing.empty() ? INT_MAX : sharing.front();
}

}  // namespace

const char* PairRelationName(PairRelation relation)
{
    switch (relation) {
    case PairRelation::SmtSiblings: return "SMT siblings";
    case PairRelation::SameL2:      return "same L2";
    case PairRelation::SameL3:      return "same L3 domain";
    case PairRelation::SameNode:    return "same NUMA node";
    default:                        return "across";
    }
}

const char* PairRelationKey(PairRelation relation)
{
    switch (relation) {
    case PairRelation::SmtSiblings: return "smt_siblings";
    case PairRelation::SameL2:      return "same_l2";
    case PairRelation::SameL3:      return "same_l3";
    case PairRelation::SameNode:    return "same_node";
    default:                        return "across";
    }
}

// When it returns false, 'relation' is left as it was, so a caller must test the result before
// reading it. A known 'a' with an unknown 'b' comes out as Across.
bool RelationOf(const MachineTopology& topology, int a, int b, PairRelation& relation)
{
    const bool core = CoreKnown(topology, a);
    const std::vector<int> l2 = SharingCache(topology, 2, a);
    const std::vector<int> l3 = SharingCache(topology, 3, a);
    const int node = NodeOf(topology, a);
    if (!core && l2.empty() && l3.empty() && node < 0)
        return false;
    // The tests run from closest to farthest because relations nest: SMT siblings usually share
    // their L2, L3 and node as well, and the first match wins.
    if (core && Holds(SmtSiblings(topology, a), b))
        relation = PairRelation::SmtSiblings;
    else if (Holds(l2, b))
        relation = PairRelation::SameL2;
    else if (Holds(l3, b))
        relation = PairRelation::SameL3;
    else if (node >= 0 && NodeOf(topology, b) == node)
        relation = PairRelation::SameNode;
    else
        relation = PairRelation::Across;
    return true;
}

std::vector<RelationLatency> LatencyByRelation(const MachineTopology& topology, const std::vector<int>& processors,
                                               const std::vector<std::vector<double>>& ns)
{
    std::map<PairRelation, std::vector<double>> samples;
    for (size_t i = 0; i < processors.size() && i < ns.size(); ++i)
        for (size_t j = i + 1; j < processors.size() && j < ns[i].size() && i < ns[j].size(); ++j) {
            PairRelation relation;
            // RelationOf stands last so that it runs only for pairs measured both ways, and
            // 'relation' is read below only after it has been set.
            if (ns[i][j] <= 0 || ns[j][i] <= 0 || !RelationOf(topology, processors[i], processors[j], relation))
                continue;
            // One sample per unordered pair: 40 ns one way and 44 ns back count as 42. Keys arise
            // only here, so a kind without samples gets no entry.
            samples[relation].push_back((ns[i][j] + ns[j][i]) / 2);
        }
    std::vector<RelationLatency> out;
    for (auto& kind : samples)  // closest first: the enum's order
        out.push_back({kind.first, SpreadOf(kind.second)});
    return out;
}

std::vector<int> OrderByDomain(const MachineTopology& topology, std::vector<int> processors)
{
    // Tuples compare from left to right, so the node outweighs the caches and the caches the core.
    // INT_MAX puts an unknown place behind the known ones. With one node and L3, and cores {0, 2}
    // and {1, 3} with an L2 each, the order becomes 0, 2, 1, 3.
    const auto place = [&](int p) {
        const int node = NodeOf(topology, p);
        const std::vector<int> core = SmtSiblings(topology, p);
        return std::make_tuple(node < 0 ? INT_MAX : node, DomainOf(topology, LastCacheLevel(topology), p),
                               DomainOf(topology, 2, p), CoreKnown(topology, p) ? core.front() : INT_MAX, p);
    };
    std::stable_sort(processors.begin(), processors.end(), [&](int a, int b) { return place(a) < place(b); });
    return processors;
}
