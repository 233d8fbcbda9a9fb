// The model as hwloc fills it: from hwloc's synthetic topologies, from XML exports made with
// hwloc's own tools (tests/engine/machine/fixtures/make_fixtures.sh), and from this system
// against what Linux tells directly.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include "engine/machine/ProcessorInfo.h"
#include "engine/machine/ThisMachineTopology.h"
#include "engine/machine/TopologyHwloc.h"
#include "engine/machine/TopologyQuestions.h"

namespace {

// A file that cannot be read gives a model whose source is empty, so the tests can tell a missing
// fixture from a machine with little in it.
MachineTopology Fixture(const char* name)
{
    return TopologyFromXml(std::string(TARVOLEN_TOPOLOGY_FIXTURES) + "/" + name);
}

// Both ends are included: Range(16, 31) holds 16 numbers. It is empty when last is below first.
std::vector<int> Range(int first, int last)
{
    std::vector<int> numbers;
    for (int i = first; i <= last; ++i)
        numbers.push_back(i);
    return numbers;
}

}  // namespace

TEST(TopologyHwloc, TwoPackagesOfTwoNodes)
{
    const MachineTopology m = Fixture("two_packages.xml");
    ASSERT_FALSE(m.source.empty());
    EXPECT_EQ(m.processors, Range(0, 63));
    EXPECT_EQ(m.allowed, m.processors);
    EXPECT_EQ(m.packages, 2);
    // The size checks are ASSERTs because the lines after them index into the vectors; an EXPECT
    // would go on and read past the end.
    ASSERT_EQ(m.cores.size(), 32u);
    // The 32 cores are split evenly over the two packages, so core 17 lies in the second. With two
    // threads a core, its processors are 2 × 17 = 34 and 35.
    EXPECT_EQ(m.cores[17].package, 1);
    EXPECT_EQ(m.cores[17].processors, (std::vector<int>{34, 35}));
    ASSERT_EQ(m.nodes.size(), 4u);
    // Four nodes share 64 processors, 16 each, so node 2 begins at 2 × 16 = 32.
    EXPECT_EQ(m.nodes[2].processors, Range(32, 47));
    EXPECT_GT(m.nodes[2].memoryBytes, 0u);
    const std::vector<std::vector<int>> l3 = CacheDomains(m, 3);
    ASSERT_EQ(l3.size(), 4u);
    // The L3 domains cover the same 16-processor blocks as the nodes; the second runs from 16 to
    // 31.
    EXPECT_EQ(l3[1], Range(16, 31));
    const std::vector<CacheLevelSummary> levels = SummariseCaches(m);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].kind, CacheKind::Data);
    EXPECT_EQ(levels[0].sizeBytes, 48u << 10);
    EXPECT_EQ(levels[1].sizeBytes, 1u << 20);
    // One L2 per core: 32 instances of 2 processors each make up the 64.
    EXPECT_EQ(levels[1].instances, 32);
    EXPECT_EQ(levels[1].processorsEach, 2);
    EXPECT_EQ(levels[2].sizeBytes, 16u << 20);
    EXPECT_TRUE(m.kinds.empty()) << "all cores alike";
}

TEST(TopologyHwloc, OneProcessor)
{
    const MachineTopology m = Fixture("one_processor.xml");
    EXPECT_EQ(m.processors, (std::vector<int>{0}));
    EXPECT_EQ(AllowedProcessorCount(m), 1);
    ASSERT_EQ(m.cores.size(), 1u);
    EXPECT_EQ(MostThreadsPerCore(m), 1);
    EXPECT_TRUE(m.caches.empty());
    // Level 0 stands for a machine whose model lists no cache at all.
    EXPECT_EQ(LastCacheLevel(m), 0);
}

TEST(TopologyHwloc, RestrictedAllowedSetKeepsTheWholeMachine)
{
    const MachineTopology m = Fixture("restricted.xml");
    EXPECT_EQ(m.processors, Range(0, 7));
    // The processors outside the allowed set stay in m.processors, so the model describes the
    // hardware and the permission separately.
    EXPECT_EQ(m.allowed, (std::vector<int>{1, 2, 5}));
    // Processors 1, 2 and 5 sit on three different cores. The L3 domain below is likewise cut down
    // to these three, although the machine has eight processors.
    EXPECT_EQ(CoresWithAllowed(m), 3);
    EXPECT_EQ(CacheDomains(m, 3), (std::vector<std::vector<int>>{{1, 2, 5}}));
}

TEST(TopologyHwloc, HybridKindsInOrderOfEfficiency)
{
    const MachineTopology m = Fixture("hybrid.xml");
    ASSERT_EQ(m.kinds.size(), 2u);
    // The kinds come by rising efficiency value, not by processor number: 8 to 23 precede 0 to 7.
    EXPECT_EQ(m.kinds[0].name, "IntelAtom");
    EXPECT_EQ(m.kinds[0].efficiency, 0);
    EXPECT_EQ(m.kinds[0].processors, Range(8, 23));
    EXPECT_EQ(m.kinds[1].name, "IntelCore");
    EXPECT_EQ(m.kinds[1].efficiency, 1);
    EXPECT_EQ(m.kinds[1].processors, Range(0, 7));
}

TEST(TopologyHwloc, SyntheticDescriptions)
{
    const MachineTopology m = TopologyFromSynthetic("pack:1 l3:2 core:3 pu:2");
    ASSERT_FALSE(m.source.empty());
    // 1 package × 2 L3 × 3 cores × 2 threads = 12 processors on 6 cores.
    EXPECT_EQ(AllowedProcessorCount(m), 12);
    EXPECT_EQ(CoresWithAllowed(m), 6);
    // Cores take consecutive pairs, so 7 shares its core with 6. Each L3 spans 3 × 2 = 6
    // processors, which puts 7 under the second one, 6 to 11.
    EXPECT_EQ(SmtSiblings(m, 7), (std::vector<int>{6, 7}));
    EXPECT_EQ(SharingCache(m, 3, 7), Range(6, 11));

    // A count that is not a number makes the description invalid; the failure shows as an empty
    // source, as it does for the missing file below.
    EXPECT_TRUE(TopologyFromSynthetic("pack:two").source.empty());
    EXPECT_TRUE(Fixture("no_such_file.xml").source.empty());
}

TEST(TopologyHwloc, ThisSystemAgreesWithLinux)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // Process id 0 asks about the calling thread. Without this mask there is nothing to compare
    // the model with, hence the ASSERT.
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    std::vector<int> affinity;
    // Walking upwards yields an ascending list, which the vector comparison with m.allowed needs.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            affinity.push_back(cpu);

    const MachineTopology m = ReadMachineTopology();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(m.source.rfind("hwloc ", 0), 0u) << m.source;
    EXPECT_EQ(m.allowed, affinity);
    // The processor list is held against those online, which can be more than this thread may run
    // on.
    EXPECT_EQ(static_cast<long>(m.processors.size()), sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_EQ(ThisMachineTopology().allowed, affinity);
}

TEST(TopologyHwloc, CacheLevelsForTheMeasurements)
{
    const std::vector<CacheLevelInfo> levels = CacheLevelsOf(Fixture("two_packages.xml"));
    ASSERT_EQ(levels.size(), 3u);
    // Sizes are in units of 1024 bytes here, so the 48 << 10 bytes of the summary above read as
    // 48.
    EXPECT_EQ(CacheName(levels[0]) + " " + std::to_string(levels[0].sizeKB), "L1 data 48");
    EXPECT_EQ(CacheName(levels[1]) + " " + std::to_string(levels[1].sizeKB), "L2 unified 1024");
    EXPECT_EQ(CacheName(levels[2]) + " " + std::to_string(levels[2].sizeKB), "L3 unified 16384");
    EXPECT_TRUE(CacheLevelsOf(Fixture("one_processor.xml")).empty());
}
