// The rate rule: bytes over nanoseconds in MiB (2^20 bytes) per second, and no figure for no time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/statistics/MiBPerSecond.h"

TEST(MiBPerSecondTest, CountsMiBOverSecondsAndGivesNoFigureForNoTime)
{
    const double nan = std::nan("");
    const struct
    {
        double bytes, ns;
        double mibs;
    } cases[] = {
        {1048576, 1000000000, 1.0},
        {3u << 20, 500000000, 6.0},
        {1000000, 1000000000, 1000000 / 1048576.0},  // MiB, not millions of bytes
        {0, 1000, 0},                                // nothing moved in a real interval
        {1.5 * 1048576, 1500000, 1000.0},            // a share of a block's bytes per thread
        {static_cast<double>(uint64_t(1) << 50), 1e9, 1073741824.0},
        {1048576, 0, nan},  // no time: no figure, neither 0 nor infinity
        {0, 0, nan},
    };
    for (const auto& c : cases) {
        const double mibs = MiBPerSecond(c.bytes, c.ns);
        if (std::isnan(c.mibs))
            EXPECT_TRUE(std::isnan(mibs)) << c.bytes << " bytes in " << c.ns << " ns: " << mibs;
        else
            EXPECT_DOUBLE_EQ(mibs, c.mibs) << c.bytes << " bytes in " << c.ns << " ns";
    }
}
