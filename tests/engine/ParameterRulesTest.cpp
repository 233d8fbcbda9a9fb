// Tests of the sizes each test accepts.
#include "engine/ParameterRules.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ParameterRules, AcceptSweepInput)
{
    const struct { int start, end, step; bool accepted; } cases[] = {
        {16, 64, 16, true},
        {0, 16, 16, true},
        {16, 64, 20, false},        // 48 is no multiple of 20
        {16, 16, 16, false},        // end must lie above start
        {64, 16, 16, false},
        {16, 64, 0, false},
        {-16, 64, 16, false},       // negative start
        {16, 64, -16, false},       // negative step
        {-64, -16, -16, false},
        {16, 2032, 16, false},      // 127 sizes, more than the table holds
        {16, 1600, 16, true},       // exactly 100 sizes
        {16, 1616, 16, false},      // 101 sizes
        {1024, 3072, 1024, false},  // sizes of 2048 MB and more
        {1000, 2000, 100, true},    // the size after the last one (2100) is never asked for
        {1024, 2032, 1008, true},   // the two largest sizes a 32-bit process might have
        {1000, 2047, 1047, true},
        {1000, 2048, 1048, false},  // an end of 2048 MB
        {-5, INT_MAX, 1, false},
        {0, INT_MAX, INT_MAX, false},
        {0, INT_MAX, 1, false},     // INT_MAX + 1 sizes: the count itself must not overflow
        {INT_MIN, 0, -1, false},
        {1, 2, INT_MAX, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, AcceptSweepInput(c.start, c.end, c.step))
            << c.start << ".." << c.end << " step " << c.step;
}

TEST(ParameterRules, AcceptCacheInput)
{
    const struct { int l1, l2; bool accepted; } cases[] = {
        {16, 128, true},
        {127, 1023, true},
        {128, 512, false},
        {64, 64, false},
        {16, 1024, false},
        {-16, 128, false},
        {0, 128, false},
        {16, -128, false},
        {100, 50, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, AcceptCacheInput(c.l1, c.l2)) << c.l1 << "/" << c.l2;
}
