// Working sets sized by what the placed threads share, on hwloc's synthetic machines.
#include <gtest/gtest.h>

#include "engine/machine/CacheSizing.h"
#include "engine/machine/Placement.h"
#include "engine/machine/TopologyHwloc.h"

namespace {

// Builds machine models from hwloc's synthetic descriptions, puts threads on them and checks two
// sizes that follow from the placement: the bytes each thread gets at a cache level, and the total
// that overflows the last-level caches in use. The first divides a level by the most threads found
// on one of its instances; the second counts each instance in use once, however many threads it
// serves. An empty processor list stands for one unpinned thread.
const uint64_t kKiB = 1024;
const uint64_t kMiB = 1024 * 1024;

// 15 cores of one thread, each with its own L1d and L2, one L3 for all.
const char* const kOneL3 = "pack:1 l3:1(size=32MiB) l2:15(size=1MiB) l1d:1(size=48KiB) core:1 pu:1";
// Two packages of two L3 domains, four cores of two threads each.
const char* const kFourL3 =
    "pack:2 l3:2(size=16MiB) l2:4(size=1MiB) l1d:1(size=32KiB) core:1 pu:2";

std::vector<int> Placed(const MachineTopology& m, Placement::Policy policy, int threads)
{
    // The expected sizes rest on the order PlaceThreads deals processors in, so a change of policy
    // there can fail the tests here.
    Placement placement;
    placement.policy = policy;
    return PlaceThreads(placement, m, threads);
}

}  // namespace

TEST(CacheSizing, SharedLevelsAreDividedAmongTheirSharersPrivateOnesAreNot)
{
    const MachineTopology one = TopologyFromSynthetic(kOneL3);
    const MachineTopology four = TopologyFromSynthetic(kFourL3);
    ASSERT_FALSE(one.source.empty());
    ASSERT_FALSE(four.source.empty());
    struct Case
    {
        const char* what;
        // A reference, so the models must outlive the table.
        const MachineTopology& m;
        std::vector<int> processors;
        int level;
        int sharing;
        uint64_t perThread;  // at half of the level
    };
    // In the four-domain model processors 0-7 share the first L3. {0, 2, 4, 8} puts three threads
    // there and one in the next, so the fuller instance decides for all: half of 16 MiB over 3,
    // rounded down.
    const Case cases[] = {
        {"15 threads, L1 each its own", one, Placed(one, Placement::Policy::InOrder, 15), 1, 1, 24 * kKiB},
        {"15 threads, L2 each its own", one, Placed(one, Placement::Policy::InOrder, 15), 2, 1, 512 * kKiB},
        {"15 threads share the one L3", one, Placed(one, Placement::Policy::InOrder, 15), 3, 15, 16 * kMiB / 15},
        {"one thread has the L3 to itself", one, {7}, 3, 1, 16 * kMiB},
        {"SMT siblings share their core's L1", four, std::vector<int>{0, 1}, 1, 2, 8 * kKiB},
        {"SMT siblings share their core's L2", four, std::vector<int>{0, 1}, 2, 2, 256 * kKiB},
        {"compact: 8 threads in one L3 domain", four, Placed(four, Placement::Policy::Compact, 8), 3, 8, kMiB},
        {"spread: 8 threads over four domains", four, Placed(four, Placement::Policy::Spread, 8), 3, 2, 4 * kMiB},
        {"the smallest share where domains differ", four, std::vector<int>{0, 2, 4, 8}, 3, 3, 8 * kMiB / 3},
        {"a processor named twice holds two threads", one, std::vector<int>{3, 3}, 1, 2, 12 * kKiB},
        {"one unpinned thread: the whole instance", one, {}, 3, 1, 16 * kMiB},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MostThreadsSharing(c.m, c.level, c.processors), c.sharing) << c.what;
        EXPECT_EQ(PerThreadBytesAtLevel(c.m, c.level, c.processors, 0.5), c.perThread) << c.what;
    }
    // Each level is listed once, though this model has sixteen L2 instances.
    EXPECT_EQ(SizedCacheLevels(four), (std::vector<int>{1, 2, 3}));
}

TEST(CacheSizing, MainMemoryOverflowsEveryLastLevelCacheInUse)
{
    const MachineTopology one = TopologyFromSynthetic(kOneL3);
    const MachineTopology four = TopologyFromSynthetic(kFourL3);
    const uint64_t least = 4 * kMiB;  // a floor a thread, below the caches here
    // The total is the larger of four times the caches in use and the floor times the threads:
    // here 4 x 32 = 128 MiB against 15 x 4 = 60 MiB.
    EXPECT_EQ(LastLevelBytesInUse(one, Placed(one, Placement::Policy::InOrder, 15)), 32 * kMiB);
    EXPECT_EQ(MainMemoryBytes(one, Placed(one, Placement::Policy::InOrder, 15), least), 128 * kMiB)
        << "one L3 however many threads: not one per thread";
    EXPECT_EQ(MainMemoryBytes(four, Placed(four, Placement::Policy::Compact, 8), least), 64 * kMiB)
        << "one domain of 16 MiB";
    EXPECT_EQ(LastLevelBytesInUse(four, Placed(four, Placement::Policy::Spread, 4)), 64 * kMiB);
    EXPECT_EQ(MainMemoryBytes(four, Placed(four, Placement::Policy::Spread, 4), least), 256 * kMiB);
    EXPECT_EQ(LastLevelBytesInUse(four, {}), 16 * kMiB) << "unpinned: one instance";
    EXPECT_EQ(MainMemoryBytes(one, Placed(one, Placement::Policy::InOrder, 15), 64 * kMiB), 15 * 64 * kMiB)
        << "the floor a thread above four times the caches";
    // No processors still counts as one thread for the floor: 256 MiB against 4 x 32 = 128 MiB.
    EXPECT_EQ(MainMemoryBytes(one, {}, 256 * kMiB), 256 * kMiB) << "one unpinned thread";
}

TEST(CacheSizing, AModelWithoutCachesGivesNoLevelsAndTheLeastMemory)
{
    const MachineTopology bare = TopologyFromSynthetic("pack:1 core:4 pu:1");
    ASSERT_FALSE(bare.source.empty());
    EXPECT_TRUE(SizedCacheLevels(bare).empty());
    EXPECT_EQ(PerThreadBytesAtLevel(bare, 2, {0, 1}, 0.5), 0u);
    // A missing level gives 1 sharer, not 0, so the result can still serve as a divisor.
    EXPECT_EQ(MostThreadsSharing(bare, 3, {0, 1, 2}), 1);
    // Without caches only the floor is left, 2 threads x 64 MiB.
    EXPECT_EQ(MainMemoryBytes(bare, {0, 1}, 64 * kMiB), 128 * kMiB);
}
