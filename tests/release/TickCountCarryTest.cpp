// GetTickCount's 32 bits carried on into 64, as the stand-in for GetTickCount64 counts.
#include <gtest/gtest.h>

#include "compat/TickCountCarry.h"

TEST(CarryTickCount, KeepsTheHighHalfAndCarriesOnceAtEachWrap)
{
    struct Case
    {
        const char* what;
        uint64_t previous;
        uint32_t now;
        uint64_t expected;
    };
    // The result's low half is the new reading; the high half grows by one only when that reading
    // is below the previous low half. In "wrap past zero" 0x10 is below 0xFFFFF000, so 5 becomes
    // 6, while an equal reading carries nothing.
    const Case cases[] = {
        {"first reading", 0, 1234, 1234},
        {"same reading again", 1234, 1234, 1234},
        {"counting on", 0x0000000500000010u, 0x20, 0x0000000500000020u},
        {"last tick before the wrap", 0x00000005FFFFFFFEu, 0xFFFFFFFFu, 0x00000005FFFFFFFFu},
        {"wrap to zero", 0x00000005FFFFFFFFu, 0, 0x0000000600000000u},
        {"wrap past zero", 0x00000005FFFFF000u, 0x10, 0x0000000600000010u},
        {"first wrap", 0x00000000FFFFFF00u, 5, 0x0000000100000005u},
        {"top of the 64 bits", 0xFFFFFFFE80000000u, 0x7FFFFFFFu, 0xFFFFFFFF7FFFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarryTickCount(c.previous, c.now), c.expected) << c.what;
}

TEST(CarryTickCount, NeverGoesBackOverManyWraps)
{
    // Readings a quarter of the 32-bit range apart, for three wraps and a bit.
    uint64_t count = 0;
    uint32_t counter = 0;
    for (int step = 0; step < 13; ++step) {
        // Unsigned arithmetic wraps to 0 on every fourth step, first at step 3.
        counter += 0x40000000u;
        const uint64_t next = CarryTickCount(count, counter);
        EXPECT_EQ(next - count, 0x40000000u) << "step " << step;
        count = next;
    }
    // Thirteen quarters are three whole wraps and one quarter, 0x340000000.
    EXPECT_EQ(count, 13 * uint64_t{0x40000000u});
}
