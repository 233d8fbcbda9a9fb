// The loaded command's load blocks: four times the last-level caches the load threads use
// (at least 128 MB a thread), per block of the kernel, lowered to fit the memory and then said
// to be so.
#include <gtest/gtest.h>

#include <string>

#include "engine/latency/LoadBlockSize.h"

namespace {

const uint64_t kMiB = 1u << 20;

const KernelRow& Row(const char* name)
{
    const KernelRow* row = FindKernel(name);
    EXPECT_NE(row, nullptr) << name;
    return *row;
}

// 'processors' cores, each with its own L2 of 1 MB; one L3 of 'l3MiB' for every 'perL3'.
MachineTopology Machine(int processors, int perL3, uint64_t l3MiB)
{
    MachineTopology m;
    for (int p = 0; p < processors; ++p) {
        m.processors.push_back(p);
        m.caches.push_back({2, CacheKind::Unified, kMiB, {p}});
        m.caches.push_back({1, CacheKind::Instruction, 64 * kMiB, {p}});  // never a place for data
    }
    m.allowed = m.processors;
    for (int first = 0; first < processors; first += perL3) {
        TopologyCache l3{3, CacheKind::Unified, l3MiB * kMiB, {}};
        for (int p = first; p < first + perL3; ++p)
            l3.processors.push_back(p);
        m.caches.push_back(l3);
    }
    return m;
}

TEST(LoadBlockSizeTest, TheLoadOverflowsTheLastLevelCachesOfItsOwnProcessors)
{
    const MachineTopology one = Machine(15, 15, 32);
    const std::vector<int> load = LoadProcessors(one.allowed, 14);
    EXPECT_EQ(load.front(), 1) << "the chase has the first";
    EXPECT_EQ(load.size(), 14u);
    EXPECT_EQ(LastLevelCacheBytes(one, load), 32 * kMiB) << "one L3 for all, counted once";
    EXPECT_EQ(LoadWorkingSetBytes(one, load), 14 * 128 * kMiB) << "the floor a thread";
    EXPECT_EQ(LoadWorkingSetBytes(Machine(2, 2, 64), {1}), 256 * kMiB) << "four times the L3";

    // Two L3 domains of 96 MB: the load in the first only, then in both.
    const MachineTopology two = Machine(8, 4, 96);
    EXPECT_EQ(LastLevelCacheBytes(two, LoadProcessors(two.allowed, 3)), 96 * kMiB);
    EXPECT_EQ(LastLevelCacheBytes(two, LoadProcessors(two.allowed, 4)), 192 * kMiB);
    EXPECT_EQ(LoadWorkingSetBytes(two, LoadProcessors(two.allowed, 4)), 768 * kMiB);

    EXPECT_EQ(LastLevelCacheBytes(MachineTopology(), {1, 2}), 0u) << "no cache known";
    EXPECT_TRUE(LoadProcessors({0}, 1).empty()) << "one processor: no room for a load";
    EXPECT_EQ(LoadProcessors({0, 4, 6}, 9), (std::vector<int>{4, 6}));
}

TEST(LoadBlockSizeTest, TheWorkingSetSplitOverTheBlocksWithinHalfTheRoom)
{
    const MemoryRoom plenty = {64ull << 30, 0};
    const struct
    {
        const char* kernel;
        int threads;
        uint64_t workingSet;
        uint64_t lastLevel;
        MemoryRoom room;
        uint64_t other;
        uint64_t blockMiB;
        bool warns;
    } cases[] = {
        {"read-32", 14, 896 * kMiB, 32 * kMiB, plenty, 128 * kMiB, 64, false},
        {"copy-32", 14, 896 * kMiB, 32 * kMiB, plenty, 128 * kMiB, 32, false},  // two blocks a thread
        {"read-32", 2, 128 * kMiB, 0, plenty, 0, 64, false},                    // no cache known
        // 1 GB: half of it less the chase leaves 384 MB, still three times 128 MB.
        {"read-32", 4, 512 * kMiB, 32 * kMiB, {1ull << 30, 0}, 128 * kMiB, 96, false},
        // The address space counts as well as the memory.
        {"read-32", 4, 512 * kMiB, 32 * kMiB, {64ull << 30, 1ull << 30}, 128 * kMiB, 96, false},
        // 256 MB: 64 MB left, 16 MB a thread, half of four times the cache.
        {"read-32", 4, 512 * kMiB, 32 * kMiB, {256 * kMiB, 0}, 64 * kMiB, 16, true},
    };
    for (const auto& c : cases) {
        const LoadSizing sizing = SizeLoadBlocks(Row(c.kernel), c.threads, c.workingSet, c.lastLevel, c.room, c.other);
        EXPECT_EQ(sizing.blockBytes, c.blockMiB * kMiB) << c.kernel << " x" << c.threads;
        EXPECT_EQ(!sizing.warning.empty(), c.warns) << sizing.warning;
    }
    const LoadSizing lowered = SizeLoadBlocks(Row("read-32"), 4, 512 * kMiB, 32 * kMiB, {256 * kMiB, 0}, 64 * kMiB);
    EXPECT_EQ(lowered.warning, "the load's blocks together (64 MB) lowered to fit in half of the memory available "
                               "are less than four times the last-level cache (32 MB): part of the load may come "
                               "from the cache");
}

}  // namespace
