// The placement policies on hwloc's synthetic topologies (Linux) and on a model written out
// by hand (everywhere), and the placement's words and lists as typed.
#include <gtest/gtest.h>

#include "engine/machine/Placement.h"
#ifndef _WIN32
#include "engine/machine/TopologyHwloc.h"
#endif

namespace {

std::vector<int> Placed(const char* policy, const MachineTopology& topology, int threads)
{
    Placement placement;
    EXPECT_EQ(ParsePlacement(policy, placement), "");
    return PlaceThreads(placement, topology, threads);
}

// Two L3 domains on two nodes, two cores of two threads in each: processors 0-3 and 4-7,
// siblings (0,1), (2,3), (4,5), (6,7).
MachineTopology TwoDomains()
{
    MachineTopology m;
    m.processors = m.allowed = {0, 1, 2, 3, 4, 5, 6, 7};
    m.cores = {{0, {0, 1}}, {0, {2, 3}}, {0, {4, 5}}, {0, {6, 7}}};
    m.caches = {{3, CacheKind::Unified, 8 << 20, {0, 1, 2, 3}}, {3, CacheKind::Unified, 8 << 20, {4, 5, 6, 7}}};
    m.nodes = {{0, {0, 1, 2, 3}, 0}, {1, {4, 5, 6, 7}, 0}};
    return m;
}

}  // namespace

TEST(Placement, CompactFillsOneDomainAndTakesSiblingsLast)
{
    EXPECT_EQ(Placed("compact", TwoDomains(), 8), (std::vector<int>{0, 2, 1, 3, 4, 6, 5, 7}));
    EXPECT_EQ(Placed("compact", TwoDomains(), 2), (std::vector<int>{0, 2}));
}

TEST(Placement, SpreadDealsAcrossDomainsAndNodes)
{
    EXPECT_EQ(Placed("spread", TwoDomains(), 8), (std::vector<int>{0, 4, 2, 6, 1, 5, 3, 7}));

    // Two L3 domains on each node: the nodes take turns, not the domains in number order.
    MachineTopology m;
    m.processors = m.allowed = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int p : m.processors)
        m.cores.push_back({0, {p}});
    for (int first : {0, 2, 4, 6})
        m.caches.push_back({3, CacheKind::Unified, 8 << 20, {first, first + 1}});
    m.nodes = {{0, {0, 1, 2, 3}, 0}, {1, {4, 5, 6, 7}, 0}};
    EXPECT_EQ(Placed("spread", m, 8), (std::vector<int>{0, 4, 2, 6, 1, 5, 3, 7}));
}

TEST(Placement, MoreThreadsThanProcessorsStartAgain)
{
    EXPECT_EQ(Placed("compact", TwoDomains(), 10), (std::vector<int>{0, 2, 1, 3, 4, 6, 5, 7, 0, 2}));
    Placement inOrder;
    EXPECT_EQ(PlaceThreads(inOrder, TwoDomains(), 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(PlaceThreads(inOrder, MachineTopology(), 3).empty());
}

TEST(Placement, OnlyAllowedProcessorsAndAModelWithoutCaches)
{
    MachineTopology m = TwoDomains();
    m.allowed = {1, 2, 3, 5};  // processor 1 is now its core's first allowed thread
    EXPECT_EQ(Placed("compact", m, 4), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(Placed("spread", m, 4), (std::vector<int>{1, 5, 2, 3}));
    m.caches.clear();  // the nodes are the domains then
    EXPECT_EQ(Placed("spread", m, 4), (std::vector<int>{1, 5, 2, 3}));
    m.nodes.clear();  // and without nodes, one domain
    EXPECT_EQ(Placed("spread", m, 4), (std::vector<int>{1, 2, 5, 3}));
}

#ifndef _WIN32
TEST(Placement, OnSyntheticTopologies)
{
    // Two packages of two NUMA nodes with one L3 each: spread visits every node before a
    // second core of any, compact stays in processors 0-7 for eight threads.
    const MachineTopology big = TopologyFromSynthetic("pack:2 numa:2 l3:1 core:4 pu:2");
    ASSERT_FALSE(big.source.empty());
    EXPECT_EQ(Placed("spread", big, 4), (std::vector<int>{0, 8, 16, 24}));
    EXPECT_EQ(Placed("compact", big, 8), (std::vector<int>{0, 2, 4, 6, 1, 3, 5, 7}));
    // One L3 of six single-threaded cores: both are the processors in order.
    const MachineTopology flat = TopologyFromSynthetic("pack:1 l3:1 core:6 pu:1");
    EXPECT_EQ(Placed("spread", flat, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Placed("compact", flat, 3), (std::vector<int>{0, 1, 2}));
}
#endif

TEST(Placement, ListsAsTyped)
{
    Placement p;
    EXPECT_EQ(ParsePlacement("0-3,8", p), "");
    EXPECT_EQ(p.policy, Placement::Policy::List);
    EXPECT_EQ(p.processors, (std::vector<int>{0, 1, 2, 3, 8}));
    EXPECT_EQ(PlaceThreads(p, TwoDomains(), 2), (std::vector<int>{0, 1}));

    const struct { const char* text; const char* error; } refused[] = {
        {"", "--placement: \"\" is not compact, spread or a list of processors like 0-3,8 (processors are numbered 0 to 4095)"},
        {"scatter", "--placement: \"scatter\" is not compact, spread or a list of processors like 0-3,8 (processors are numbered 0 to 4095)"},
        {"1,,2", "--placement: \"1,,2\" is not compact, spread or a list of processors like 0-3,8 (processors are numbered 0 to 4095)"},
        {"0-99999", "--placement: \"0-99999\" is not compact, spread or a list of processors like 0-3,8 (processors are numbered 0 to 4095)"},
        {"-1", "--placement: \"-1\" is not compact, spread or a list of processors like 0-3,8 (processors are numbered 0 to 4095)"},
        {"5-3", "--placement: the range 5-3 runs backwards"},
        {"0-3,2", "--placement: processor 2 is named twice"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(ParsePlacement(c.text, p), c.error) << c.text;
}

TEST(Placement, RefusalsAgainstTheMachine)
{
    MachineTopology m = TwoDomains();
    m.allowed = {0, 1};
    Placement p;
    ASSERT_EQ(ParsePlacement("0,1", p), "");
    EXPECT_EQ(PlacementRefusal(p, m, 2), "");
    EXPECT_EQ(PlacementRefusal(p, m, 3), "--placement: 3 threads, but the list names 2 processors");
    ASSERT_EQ(ParsePlacement("1-2", p), "");
    EXPECT_EQ(PlacementRefusal(p, m, 1), "--placement: processor 2 is not one this process may use (0-1)");
    ASSERT_EQ(ParsePlacement("spread", p), "");
    EXPECT_EQ(PlacementRefusal(p, m, 100), "") << "policies share processors when threads outnumber them";
}
