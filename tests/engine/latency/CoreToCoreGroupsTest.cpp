// The c2c summary on synthetic matrices: groups split at the largest jump, never by noise,
// their latencies and the latency across them, and the groups beside a reported topology.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/latency/CoreToCoreGroups.h"
#include "engine/latency/ReportedTopology.h"
#include "engine/latency/TopologyPairs.h"

namespace {

// A matrix in which processor i belongs to group[i]: 'within' ns inside a group, 'across'
// between groups, each cell off by up to +-noise (a fixed sequence); 0 on the diagonal.
std::vector<std::vector<double>> Synthetic(const std::vector<int>& group, double within, double across, double noise)
{
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) % 2001) / 1000.0 - 1.0;  // -1 .. 1
    };
    const size_t n = group.size();
    std::vector<std::vector<double>> ns(n, std::vector<double>(n, 0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j)
                ns[i][j] = (group[i] == group[j] ? within : across) + noise * next();
    return ns;
}

std::vector<int> Numbers(size_t n)
{
    std::vector<int> numbers;
    for (size_t i = 0; i < n; ++i)
        numbers.push_back(static_cast<int>(i));
    return numbers;
}

std::vector<std::vector<int>> Members(const LatencyGroups& groups)
{
    std::vector<std::vector<int>> members;
    for (const LatencyGroup& group : groups.groups)
        members.push_back(group.processors);
    return members;
}

TEST(CoreToCoreGroupsTest, SplitsAtTheJumpAndNeverByNoise)
{
    const struct
    {
        const char* name;
        std::vector<int> group;
        double within, across, noise;
        std::vector<std::vector<int>> expected;
    } cases[] = {
        {"two groups", {0, 0, 0, 0, 1, 1, 1}, 23, 117, 4, {{0, 1, 2, 3}, {4, 5, 6}}},
        {"interleaved groups", {0, 1, 0, 1, 0, 1}, 25, 110, 3, {{0, 2, 4}, {1, 3, 5}}},
        {"one group, flat", {0, 0, 0, 0, 0}, 100, 100, 10, {{0, 1, 2, 3, 4}}},
        {"one group, noisy", {0, 0, 0, 0, 0, 0, 0, 0}, 25, 25, 4.5, {{0, 1, 2, 3, 4, 5, 6, 7}}},
        {"two processors", {0, 0}, 40, 40, 2, {{0, 1}}},
        {"a processor alone", {0, 0, 0, 1}, 20, 90, 1, {{0, 1, 2}, {3}}},
    };
    for (const auto& c : cases) {
        const LatencyGroups groups = GroupByLatency(Numbers(c.group.size()), Synthetic(c.group, c.within, c.across, c.noise));
        EXPECT_EQ(Members(groups), c.expected) << c.name;
        if (c.expected.size() == 1) {
            EXPECT_EQ(groups.acrossNs.count, 0u) << c.name;
            EXPECT_EQ(groups.splitNs, 0) << c.name;
        } else {
            EXPECT_NEAR(groups.acrossNs.median, c.across, c.noise) << c.name;
            EXPECT_GE(groups.splitNs, c.within - c.noise) << c.name;
            EXPECT_LE(groups.splitNs, c.within + c.noise) << c.name;
        }
        for (const LatencyGroup& group : groups.groups) {
            const size_t size = group.processors.size();
            EXPECT_EQ(group.ns.count, size * (size - 1)) << c.name;  // every ordered pair within
            if (size > 1) {
                EXPECT_NEAR(group.ns.median, c.within, c.noise) << c.name;
            }
        }
    }
}

TEST(CoreToCoreGroupsTest, TheLargestJumpDecidesBetweenLevels)
{
    // Hardware threads of a core at 10 ns, one cache at 25, across at 110: the largest jump
    // (25 to 110) splits; the smaller one (10 to 25) stays within the groups.
    const std::vector<int> cache = {0, 0, 0, 0, 1, 1, 1, 1};
    std::vector<std::vector<double>> ns = Synthetic(cache, 25, 110, 1);
    for (size_t core = 0; core < 8; core += 2) {
        ns[core][core + 1] = 10;
        ns[core + 1][core] = 10;
    }
    const LatencyGroups groups = GroupByLatency(Numbers(8), ns);
    EXPECT_EQ(Members(groups), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}}));
}

TEST(CoreToCoreGroupsTest, UnmeasuredCellsCountForNothing)
{
    std::vector<std::vector<double>> ns = Synthetic({0, 0, 1, 1}, 20, 100, 1);
    ns[0][1] = NAN;     // one direction missing: the other stands for the pair
    ns[2][0] = 0;
    ns[0][2] = -1;      // both directions missing: the pair is not a pair
    const LatencyGroups groups = GroupByLatency({4, 5, 6, 7}, ns);
    EXPECT_EQ(Members(groups), (std::vector<std::vector<int>>{{4, 5}, {6, 7}}));
    EXPECT_EQ(groups.groups[0].ns.count, 1u);
    EXPECT_EQ(groups.acrossNs.count, 6u);
}

TEST(CoreToCoreGroupsTest, ProcessorRanges)
{
    const struct
    {
        std::vector<int> processors;
        const char* text;
    } cases[] = {
        {{}, ""}, {{3}, "3"}, {{0, 1}, "0,1"}, {{0, 1, 2, 3}, "0-3"}, {{0, 1, 2, 8, 10, 11}, "0-2,8,10,11"}, {{5, 4}, "5,4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessorRanges(c.processors), c.text);
}

TEST(CoreToCoreGroupsTest, MeasuredGroupsBesideTheReportedTopology)
{
    const std::vector<int> processors = Numbers(8);
    const LatencyGroups measured = GroupByLatency(processors, Synthetic({0, 0, 0, 0, 1, 1, 1, 1}, 22, 115, 2));
    const SharingQuestion twoCaches = [](int a, int b) { return a / 4 == b / 4 ? SharedLevel::L3 : SharedLevel::Apart; };
    const SharingQuestion oneCache = [](int, int) { return SharedLevel::L3; };
    const SharingQuestion silent = [](int, int) { return SharedLevel::Unknown; };

    const TopologyBeside agree = CompareWithReported(measured, processors, twoCaches);
    EXPECT_TRUE(agree.known);
    EXPECT_EQ(agree.agreesAt, "L3");
    EXPECT_EQ(agree.sentence, "the measured groups are the processors that share one L3 as the system reports it "
                              "(2 last-level cache domains {0-3} {4-7})");

    const TopologyBeside flat = CompareWithReported(measured, processors, oneCache);
    EXPECT_EQ(flat.agreesAt, "");
    EXPECT_EQ(flat.lastLevel, (std::vector<std::vector<int>>{processors}));
    EXPECT_EQ(flat.sentence, "the system reports one last-level cache domain {0-7}: the measured groups {0-3} {4-7} "
                             "disagree with it");

    const TopologyBeside unknown = CompareWithReported(measured, processors, silent);
    EXPECT_FALSE(unknown.known);
    EXPECT_TRUE(unknown.lastLevel.empty());
}

}  // namespace

// The question c2c asks, answered from the model: two cores of two threads with an L2 each
// under one L3, and a fifth processor on a core and L3 of its own.
TEST(CoreToCoreGroupsTest, SharingFromTheMachinesModel)
{
    MachineTopology m;
    m.processors = {0, 1, 2, 3, 4};
    m.allowed = m.processors;
    m.cores = {{0, {0, 1}}, {0, {2, 3}}, {0, {4}}};
    m.caches = {{1, CacheKind::Data, 32768, {0, 1}},    {2, CacheKind::Unified, 1 << 20, {0, 1}},
                {2, CacheKind::Unified, 1 << 20, {2, 3}}, {2, CacheKind::Unified, 1 << 20, {4}},
                {3, CacheKind::Unified, 8 << 20, {0, 1, 2, 3}}, {3, CacheKind::Unified, 8 << 20, {4}}};
    struct Case
    {
        int a, b;
        SharedLevel level;
    };
    const Case cases[] = {
        {0, 1, SharedLevel::Core}, {1, 0, SharedLevel::Core}, {1, 2, SharedLevel::L3},
        {3, 4, SharedLevel::Apart}, {4, 0, SharedLevel::Apart}, {7, 0, SharedLevel::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SharingInModel(m, c.a, c.b), c.level) << c.a << " and " << c.b;

    // Cores of one thread each: a shared L2 is the closest they meet.
    MachineTopology pairs;
    pairs.cores = {{0, {0}}, {0, {1}}};
    pairs.caches = {{2, CacheKind::Unified, 1 << 20, {0, 1}}};
    EXPECT_EQ(SharingInModel(pairs, 0, 1), SharedLevel::L2);
    EXPECT_EQ(SharingInModel(MachineTopology(), 0, 1), SharedLevel::Unknown) << "a model that knows nothing";
}

// Two NUMA nodes of one L3 each; in the first two cores of two threads with an L2 each, in
// the second one core of one thread. Latency grows with the distance.
MachineTopology TwoNodes()
{
    MachineTopology m;
    m.processors = {0, 1, 2, 3, 4, 5};
    m.allowed = m.processors;
    m.cores = {{0, {0, 1}}, {0, {2, 3}}, {1, {4}}, {1, {5}}};
    m.caches = {{2, CacheKind::Unified, 1 << 20, {0, 1}}, {2, CacheKind::Unified, 1 << 20, {2, 3}},
                {2, CacheKind::Unified, 1 << 20, {4}},    {2, CacheKind::Unified, 1 << 20, {5}},
                {3, CacheKind::Unified, 8 << 20, {0, 1, 2, 3}}, {3, CacheKind::Unified, 8 << 20, {4}},
                {3, CacheKind::Unified, 8 << 20, {5}}};
    m.nodes = {{0, {0, 1, 2, 3}, 0}, {1, {4, 5}, 0}};
    return m;
}

TEST(CoreToCoreGroupsTest, PairsByWhatTheModelSaysTheyShare)
{
    const MachineTopology m = TwoNodes();
    const std::vector<int> processors = {5, 0, 3, 1, 4, 2};
    EXPECT_EQ(OrderByDomain(m, processors), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(OrderByDomain(MachineTopology(), {3, 1, 2}), (std::vector<int>{1, 2, 3})) << "nothing known: by number";

    // ns by relation: siblings 10, same L3 40, same node 90, across nodes 200 (+1 the other way).
    const double byRelation[] = {10, 0, 40, 90, 200};
    std::vector<std::vector<double>> ns(6, std::vector<double>(6, 0));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            PairRelation relation;
            if (i != j && RelationOf(m, i, j, relation))
                ns[i][j] = byRelation[static_cast<int>(relation)] + (i < j ? 0 : 1);
        }
    ns[0][1] = 0;  // not measured one way: the pair counts for nothing
    const std::vector<RelationLatency> summary = LatencyByRelation(m, Numbers(6), ns);
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[0].relation, PairRelation::SmtSiblings);
    EXPECT_EQ(summary[0].ns.count, 1u) << "2-3 only";
    EXPECT_DOUBLE_EQ(summary[0].ns.median, 10.5);
    EXPECT_EQ(summary[1].relation, PairRelation::SameL3);
    EXPECT_EQ(summary[1].ns.count, 4u);
    EXPECT_EQ(summary[2].relation, PairRelation::SameNode);
    EXPECT_EQ(summary[2].ns.count, 1u) << "4-5: one node, no cache";
    EXPECT_EQ(summary[3].relation, PairRelation::Across);
    EXPECT_EQ(summary[3].ns.count, 8u);
    EXPECT_DOUBLE_EQ(summary[3].ns.median, 200.5);
    EXPECT_STREQ(PairRelationName(summary[2].relation), "same NUMA node");

    PairRelation relation;
    EXPECT_FALSE(RelationOf(MachineTopology(), 0, 1, relation)) << "a model that knows nothing";
    EXPECT_TRUE(LatencyByRelation(MachineTopology(), Numbers(6), ns).empty());
}
