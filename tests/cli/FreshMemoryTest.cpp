// Fresh mappings, the memory room, large heap blocks, and the files written beside a report.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/OutputFile.h"
#include "cli/runs/FreshMemory.h"

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

TEST(FreshMemoryTest, FreshBlocksArePageAlignedZeroAndWritable)
{
    const size_t bytes = 3 * 1024 * 1024 + 100;
    unsigned char* block = static_cast<unsigned char*>(MapFreshBlock(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 0u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[bytes - 1], 0);
    std::memset(block, 0x5a, bytes);
    EXPECT_EQ(block[bytes - 1], 0x5a);
    UnmapFreshBlock(block, bytes);
    UnmapFreshBlock(nullptr, bytes);
    EXPECT_EQ(MapFreshBlock(0), nullptr);
}

TEST(FreshMemoryTest, TheMachineHasRoom)
{
    const MemoryRoom room = AvailableMemory();
    EXPECT_GT(room.physicalBytes, 16u * 1024 * 1024);
    if (sizeof(void*) == 8) {
        EXPECT_GT(room.addressSpaceBytes, uint64_t(1) << 32);
    }
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
// How many of the block's pages are in memory (mincore): a fresh mapping has only those
// that malloc itself wrote.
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

// A block that escapes, so that the compiler keeps its malloc, memset and free.
void* volatile g_escaped;

void* TouchedBlock(size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block)
        std::memset(block, 1, bytes);
    g_escaped = block;
    return block;
}

// glibc's own threshold rises to the size of a freed mapped block, and the blocks below it
// then come from the heap, where a freed block is handed out again with its pages touched.
// With the threshold fixed, every block of 1 MB or more comes fresh.
TEST(FreshMemoryTest, LargeHeapBlocksComeFreshAfterAFree)
{
    ASSERT_TRUE(UseFreshMappingsForLargeBlocks());
    std::free(TouchedBlock(8 * kFreshMappingThreshold));
    for (size_t bytes : {kFreshMappingThreshold, 2 * kFreshMappingThreshold, 3 * kFreshMappingThreshold}) {
        std::free(TouchedBlock(bytes));
        void* again = std::malloc(bytes);
        g_escaped = again;
        ASSERT_NE(again, nullptr);
        EXPECT_LE(ResidentPages(again, bytes), 2u) << bytes << " bytes came back touched";
        std::free(again);
    }
}
#endif

TEST(OutputFileTest, CheckingLeavesNoTraceAndKeepsContent)
{
    const std::string path = ::testing::TempDir() + "tarvolen_output_file_test.svg";
    std::remove(path.c_str());
    EXPECT_TRUE(CanWriteFile(path));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr) << "the check left a file behind";

    ASSERT_TRUE(WriteWholeFile(path, "first"));
    EXPECT_TRUE(CanWriteFile(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u);
    std::fclose(file);
    EXPECT_STREQ(text, "first");
    std::remove(path.c_str());

    EXPECT_FALSE(CanWriteFile(""));
    EXPECT_FALSE(CanWriteFile(::testing::TempDir()));  // a folder
    EXPECT_FALSE(CanWriteFile(::testing::TempDir() + "no such folder/chart.svg"));
    EXPECT_FALSE(WriteWholeFile(::testing::TempDir() + "no such folder/chart.svg", "x"));
}

}  // namespace
