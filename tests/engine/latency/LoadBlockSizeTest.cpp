// The loaded command's load blocks: four times the last-level cache a thread (at least 64 MB),
// per block of the kernel, lowered to fit the memory and then said to be so.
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

TEST(LoadBlockSizeTest, LastLevelIsTheLargestDataOrUnifiedCache)
{
    ProcessorInfo processor;
    EXPECT_EQ(LastLevelCacheBytes(processor), 0u);
    processor.caches = {{1, CacheKind::Data, 32},
                        {1, CacheKind::Instruction, 65536},  // never a place for data
                        {2, CacheKind::Unified, 1024},
                        {3, CacheKind::Unified, 32768}};
    EXPECT_EQ(LastLevelCacheBytes(processor), 32 * kMiB);
}

TEST(LoadBlockSizeTest, FourTimesTheLastLevelPerThreadWithinHalfTheRoom)
{
    const MemoryRoom plenty = {64ull << 30, 0};
    const struct
    {
        const char* kernel;
        int threads;
        uint64_t lastLevel;
        MemoryRoom room;
        uint64_t other;
        uint64_t blockMiB;
        bool warns;
    } cases[] = {
        {"read-32", 14, 32 * kMiB, plenty, 128 * kMiB, 128, false},
        {"copy-32", 14, 32 * kMiB, plenty, 128 * kMiB, 64, false},  // two blocks a thread
        {"read-32", 2, 1 * kMiB, plenty, 0, 64, false},             // at least 64 MB
        {"read-32", 2, 0, plenty, 0, 64, false},                    // no cache reported
        // 1 GB: half of it less the chase leaves 384 MB, still three times 128 MB.
        {"read-32", 4, 32 * kMiB, {1ull << 30, 0}, 128 * kMiB, 96, false},
        // The address space counts as well as the memory.
        {"read-32", 4, 32 * kMiB, {64ull << 30, 1ull << 30}, 128 * kMiB, 96, false},
        // 256 MB: 64 MB left, 16 MB a thread, half of four times the cache.
        {"read-32", 4, 32 * kMiB, {256 * kMiB, 0}, 64 * kMiB, 16, true},
    };
    for (const auto& c : cases) {
        const LoadSizing sizing = SizeLoadBlocks(Row(c.kernel), c.threads, c.lastLevel, c.room, c.other);
        EXPECT_EQ(sizing.blockBytes, c.blockMiB * kMiB) << c.kernel << " x" << c.threads;
        EXPECT_EQ(!sizing.warning.empty(), c.warns) << sizing.warning;
    }
    const LoadSizing lowered = SizeLoadBlocks(Row("read-32"), 4, 32 * kMiB, {256 * kMiB, 0}, 64 * kMiB);
    EXPECT_EQ(lowered.warning, "the load's blocks together (64 MB) lowered to fit in half of the memory available "
                               "are less than four times the last-level cache (32 MB): part of the load may come "
                               "from the cache");
}

}  // namespace
