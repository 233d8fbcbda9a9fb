// The kernels, judged by their effect on small buffers.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/Kernels.h"
#include "engine/program/TimeWidthCopy.h"

namespace {

// Runs each memory kernel on small buffers and judges it by the bytes it leaves behind.
// GuardedBlock surrounds a buffer with known bytes, so a write just outside it shows up. The
// TimeWidthCopy tests share a fixture: Prepare lays down fresh patterns, then Copy runs the kernel
// on them through scripted services, whose records of allocations, releases and clock readings are
// checked afterwards.
const unsigned char kGuard = 0xEE;
const size_t kMargin = 16;

// A block of `size` bytes with guard bytes on both sides.
struct GuardedBlock
{
    // Built guard, block, guard: a length near SIZE_MAX then throws instead of wrapping
    // `length + 2 * kMargin` into a short vector that the block would overrun.
    GuardedBlock(size_t length, unsigned char fill) : bytes(kMargin, kGuard), size(length)
    {
        bytes.insert(bytes.end(), length, fill);
        bytes.insert(bytes.end(), kMargin, kGuard);
    }
    unsigned char* Data() { return bytes.data() + kMargin; }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < kMargin; ++i) {
            if (bytes[i] != kGuard || bytes[kMargin + size + i] != kGuard)
                return false;
        }
        return true;
    }
    std::vector<unsigned char> bytes;
    size_t size;
};

TEST(FillBlock, WritesZerosUpToTheLastByteAndNotBeyond)
{
    // The sizes lie on and around multiples of 4 and 8, so a tail left unwritten shows up as 0x5A.
    for (size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 4099u}) {
        SCOPED_TRACE(size);
        GuardedBlock block(size, 0x5A);
        FillBlock(block.Data(), static_cast<uint32_t>(size));
        for (size_t i = 0; i < size; ++i)
            ASSERT_EQ(block.Data()[i], 0) << "byte " << i;
        EXPECT_TRUE(block.GuardsIntact());
    }
}

TEST(PingPongCopy, CopiesWholeBlocksIncludingTheTailBothWays)
{
    for (size_t size : {1u, 3u, 4u, 6u, 9u, 1027u}) {
        SCOPED_TRACE(size);
        GuardedBlock first(size, 0);
        GuardedBlock second(size, 0);
        for (size_t i = 0; i < size; ++i) {
            // The two patterns differ at every index, since 6 * i + 99 is odd and so never a
            // multiple of 256. A byte left uncopied therefore can't pass for a copied one.
            first.Data()[i] = static_cast<unsigned char>(i * 7 + 1);
            second.Data()[i] = static_cast<unsigned char>(i * 13 + 100);
        }
        // Saved beforehand because the call writes to both blocks.
        const std::vector<unsigned char> original(second.Data(), second.Data() + size);

        // Second onto first, then first onto second: both end as the second block was.
        PingPongCopy(first.Data(), second.Data(), static_cast<uint32_t>(size), 3);

        EXPECT_EQ(std::vector<unsigned char>(first.Data(), first.Data() + size), original);
        EXPECT_EQ(std::vector<unsigned char>(second.Data(), second.Data() + size), original);
        EXPECT_TRUE(first.GuardsIntact());
        EXPECT_TRUE(second.GuardsIntact());
    }
}

TEST(PingPongCopy, ZeroRepeatsCopyNothing)
{
    GuardedBlock first(8, 1);
    GuardedBlock second(8, 2);
    PingPongCopy(first.Data(), second.Data(), 8, 0);
    EXPECT_EQ(first.Data()[0], 1);
    EXPECT_EQ(second.Data()[0], 2);
}

class TimeWidthCopyTest : public ::testing::Test
{
protected:
    // Hands the two blocks to TimeWidthCopy through the fake allocator; each measurement
    // lasts 5 ms, and allocation 'failAt' fails.
    uint32_t Copy(unsigned width, size_t size, uint32_t passes, bool* allocated = nullptr)
    {
        // The pointers are taken anew on each call, since Prepare replaces both blocks. Allocation
        // 0 becomes the source and allocation 1 the destination.
        ScriptForEngineTest(services, 5, failAt);
        services.ProvideBlocks({source.Data(), destination.Data()});
        return TimeWidthCopy(width, static_cast<uint32_t>(size), passes, allocated, services);
    }

    void Prepare(size_t size)
    {
        // Source bytes count up from 1 and stay below 0xAA for the sizes used here, so an
        // untouched destination byte is recognisable.
        source = GuardedBlock(size, 0);
        destination = GuardedBlock(size, 0xAA);
        for (size_t i = 0; i < size; ++i)
            source.Data()[i] = static_cast<unsigned char>(i + 1);
    }

    FakeServices services;
    // -1 matches no allocation, so they all succeed unless a test sets it.
    int failAt = -1;
    GuardedBlock source{0, 0};
    GuardedBlock destination{0, 0};
};

TEST_F(TimeWidthCopyTest, CopiesWholeElementsOnlyAndLeavesTheTail)
{
    // 'copied' is the size rounded down to whole elements: 13 bytes at width 64 hold one 8-byte
    // element, so 8 are copied and 5 stay 0xAA.
    struct Case { unsigned width; size_t size; size_t copied; };
    const Case cases[] = {
        {8, 13, 13}, {16, 13, 12}, {32, 13, 12}, {64, 13, 8},
        {16, 64, 64}, {64, 71, 64}, {32, 3, 0}, {64, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", size " << c.size);
        Prepare(c.size);
        bool allocated = false;
        // Two passes still give 5 ms, because one timed interval spans them all.
        EXPECT_EQ(Copy(c.width, c.size, 2, &allocated), 5u);
        EXPECT_TRUE(allocated);
        for (size_t i = 0; i < c.size; ++i) {
            const unsigned char expected = i < c.copied ? static_cast<unsigned char>(i + 1) : 0xAA;
            ASSERT_EQ(destination.Data()[i], expected) << "byte " << i;
        }
        EXPECT_TRUE(destination.GuardsIntact());
        EXPECT_TRUE(source.GuardsIntact());
    }
}

TEST_F(TimeWidthCopyTest, UnknownWidthOrZeroPassesCopyNothingButStillTime)
{
    for (unsigned width : {12u, 0u, 128u}) {
        Prepare(32);
        EXPECT_EQ(Copy(width, 32, 50), 5u);
        EXPECT_EQ(destination.Data()[0], 0xAA);
    }
    Prepare(32);
    EXPECT_EQ(Copy(32, 32, 0), 5u);
    EXPECT_EQ(destination.Data()[0], 0xAA);
}

TEST_F(TimeWidthCopyTest, FreesTheFirstBlockThenTheSecond)
{
    Prepare(16);
    Copy(8, 16, 1);
    ASSERT_EQ(services.allocations, (std::vector<size_t>{16, 16}));
    EXPECT_EQ(services.releases,
              (std::vector<void*>{services.blocks[0], services.blocks[1]}));
    EXPECT_EQ(services.clockReads, 2);
}

TEST_F(TimeWidthCopyTest, AFailedAllocationCopiesAndTimesNothing)
{
    for (int failing : {0, 1}) {
        SCOPED_TRACE(failing);
        failAt = failing;
        Prepare(16);
        // Starts out true so that the kernel has to clear it itself.
        bool allocated = true;
        EXPECT_EQ(Copy(32, 16, 1, &allocated), 0u);
        EXPECT_FALSE(allocated);
        EXPECT_EQ(services.clockReads, 0);
        EXPECT_EQ(destination.Data()[0], 0xAA);
        // Whatever was handed out is given back.
        EXPECT_EQ(services.releases.size(), static_cast<size_t>(failing));
    }
}

TEST_F(TimeWidthCopyTest, MmxCopyLeavesTheFloatingPointUnitUsable)
{
    Prepare(64);
    Copy(64, 64, 3);
    // long double is computed on the x87 stack in both builds (double would take SSE on
    // x86-64 and never see the stack); without EMMS its registers are still MMX's and the
    // product comes out as NaN.
    volatile long double x = 1.5L;
    // 1.5, 2 and 3 are exact in binary, so plain equality is enough.
    EXPECT_EQ(x * 2.0L, 3.0L);  // EMMS handed the registers back to x87
}

}  // namespace
