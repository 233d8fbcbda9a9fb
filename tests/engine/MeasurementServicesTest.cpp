// The services seam: the timed bracket's order of clock readings, the system's blocks (fresh
// from the operating system from 1 MB on, for the console runner), its mappings and the room.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/MeasurementServices.h"
#include "tests/support/FakeServices.h"

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

TEST(TimedBracketTest, ThePreciseClockIsReadNearestToTheKernel)
{
    FakeServices services;
    services.StepClock(7, 1000).StepPreciseClock(1500000);
    const ClockReading start = services.BeginTimed();
    EXPECT_EQ(services.clockOrder, "mn");  // at the start the precise clock comes last
    const TimedInterval interval = services.EndTimed(start);
    EXPECT_EQ(services.clockOrder, "mnnm");  // at the end it comes first
    EXPECT_EQ(interval.start.ms, 1007u);
    EXPECT_EQ(interval.end.ms, 1014u);
    EXPECT_EQ(interval.ElapsedMs(), 7u);
    EXPECT_EQ(interval.ElapsedNs(), 1500000u);

    // Whole milliseconds that wrap past 2^32 still give the difference.
    const TimedInterval wrapped = {{4294967290u, 10}, {3u, 20}};
    EXPECT_EQ(wrapped.ElapsedMs(), 9u);
}

TEST(SystemServicesTest, FreshMappingsArePageAlignedZeroAndWritable)
{
    SystemServices services;
    const size_t bytes = 3 * 1024 * 1024 + 100;
    unsigned char* block = static_cast<unsigned char*>(services.MapFresh(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 0u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[bytes - 1], 0);
    std::memset(block, 0x5a, bytes);
    EXPECT_EQ(block[bytes - 1], 0x5a);
    services.UnmapFresh(block, bytes);
    services.UnmapFresh(nullptr, bytes);
    EXPECT_EQ(services.MapFresh(0), nullptr);
}

TEST(SystemServicesTest, TheMachineHasRoom)
{
    const MemoryRoom room = SystemServices().Room();
    EXPECT_GT(room.physicalBytes, 16u * 1024 * 1024);
    if (sizeof(void*) == 8) {
        EXPECT_GT(room.addressSpaceBytes, uint64_t(1) << 32);
    }
}

// Blocks of both sources are usable to their last byte and given back, small and large.
TEST(SystemServicesTest, BothSourcesGiveUsableBlocks)
{
    for (BlockSource source : {BlockSource::Heap, BlockSource::FreshFromOneMB}) {
        SystemServices services(source);
        for (size_t bytes : {size_t(100), kFreshMappingThreshold - 1, kFreshMappingThreshold,
                             3 * kFreshMappingThreshold + 5}) {
            unsigned char* block = static_cast<unsigned char*>(services.Allocate(bytes));
            ASSERT_NE(block, nullptr) << bytes;
            // As aligned as the heap's own blocks.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (2 * sizeof(size_t)), 0u) << bytes;
            std::memset(block, 0x33, bytes);
            EXPECT_EQ(block[bytes - 1], 0x33);
            services.Release(block);
        }
    }
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
// How many of the block's pages are in memory (mincore): a fresh mapping has none until
// written.
size_t ResidentPages(void* block, size_t bytes)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(block) / page * page;
    const size_t pages = (reinterpret_cast<uintptr_t>(block) + bytes - first + page - 1) / page;
    std::string resident(pages, '\0');
    if (mincore(reinterpret_cast<void*>(first), pages * page,
                reinterpret_cast<unsigned char*>(&resident[0])) != 0)
        return pages;
    size_t count = 0;
    for (char c : resident)
        count += c & 1;
    return count;
}

// glibc's own threshold rises to the size of a freed mapped block, and the blocks below it
// then come from the heap, where a freed block is handed out again with its pages touched.
// The console runner's services give every block of 1 MB or more fresh, in every run.
TEST(SystemServicesTest, LargeBlocksComeFreshAfterAFree)
{
    SystemServices services(BlockSource::FreshFromOneMB);
    void* large = services.Allocate(8 * kFreshMappingThreshold);
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, 8 * kFreshMappingThreshold);
    services.Release(large);
    for (size_t bytes : {kFreshMappingThreshold, 2 * kFreshMappingThreshold, 3 * kFreshMappingThreshold}) {
        void* block = services.Allocate(bytes);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, bytes);
        services.Release(block);
        void* again = services.Allocate(bytes);
        ASSERT_NE(again, nullptr);
        EXPECT_LE(ResidentPages(again, bytes), 2u) << bytes << " bytes came back touched";
        services.Release(again);
    }
}
#endif

}  // namespace
