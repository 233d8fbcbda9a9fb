// The rate rule.
#include <gtest/gtest.h>

#include "engine/program/Rate.h"

// Checks ComputeRate against worked rates: megabytes times 1000 over milliseconds, with zero
// milliseconds counted as a hundredth of one, so 200 MB in 0 ms gives 20000000.
TEST(ComputeRate, FollowsTheRule)
{
    struct Case { double megabytes; uint32_t ms; double rate; };
    const Case cases[] = {
        {200, 0, 200 * 100000.0},
        {200, 1, 200000},
        {200, 500, 400},
        {0, 0, 0},
        {0, 7, 0},
        {312.5, 7, 312.5 * 1000 / 7},
        {16, 4294967295u, 16000 / 4294967295.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ComputeRate(c.megabytes, c.ms), c.rate) << c.megabytes << " MB, " << c.ms << " ms";
}
