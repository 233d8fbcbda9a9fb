// Huge-page blocks on this system: whatever it grants, the block is usable and its account
// consistent; a block in small pages reports no huge pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/pages/HugePages.h"

namespace {

const size_t kMB = 1024 * 1024;

void ExpectUsable(const HugePageBlock& block, size_t bytes)
{
    ASSERT_NE(block.base, nullptr) << block.refusal;
    EXPECT_EQ(block.requestedBytes, bytes);
    EXPECT_GE(block.mappedBytes, bytes);
    EXPECT_EQ(block.mappedBytes % block.hugePageBytes, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block.base) % block.hugePageBytes, 0u);
    EXPECT_LE(block.hugeBytes, block.mappedBytes);
    std::memset(block.base, 0x5a, block.mappedBytes);
    EXPECT_EQ(static_cast<unsigned char*>(block.base)[block.mappedBytes - 1], 0x5a);
}

TEST(HugePagesTest, AHugeBlockSaysWhatItGot)
{
    for (size_t bytes : {size_t(1), 3 * kMB + 5, 8 * kMB}) {
        HugePageBlock block = MapHugePageBlock(bytes);
        ExpectUsable(block, bytes);
        // Every mapped byte in huge pages, or a reason; a route only when huge pages were asked
        // for in a way the system offers.
        EXPECT_EQ(block.AllHuge(), block.refusal.empty()) << block.refusal;
        if (block.hugeBytes > 0) {
            EXPECT_NE(block.route, HugePageRoute::None);
        }
        std::printf("[ info ] %zu bytes: %s, %llu of %zu bytes in huge pages%s%s\n", bytes,
                    HugePageRouteName(block.route), static_cast<unsigned long long>(block.hugeBytes),
                    block.mappedBytes, block.refusal.empty() ? "" : ": ", block.refusal.c_str());
        UnmapHugePageBlock(block);
        EXPECT_EQ(block.base, nullptr);
    }
}

TEST(HugePagesTest, ASmallPageBlockHasNoHugePages)
{
    HugePageBlock block = MapSmallPageBlock(4 * kMB);
    ExpectUsable(block, 4 * kMB);
    EXPECT_EQ(block.hugeBytes, 0u);
    EXPECT_FALSE(block.AllHuge());
    EXPECT_EQ(block.route, HugePageRoute::None);
    UnmapHugePageBlock(block);
}

TEST(HugePagesTest, AnEmptyBlockIsRefused)
{
    HugePageBlock block = MapHugePageBlock(0);
    EXPECT_EQ(block.base, nullptr);
    EXPECT_FALSE(block.refusal.empty());
    UnmapHugePageBlock(block);  // nothing to give back
}

}  // namespace
