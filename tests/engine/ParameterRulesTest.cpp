// Tests of the sizes each test accepts.
#include "engine/program/ParameterRules.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ParameterRules, AcceptSweepInput)
{
    const struct { int start, end, step; bool accepted; SweepRule rule; } cases[] = {
        {16, 64, 16, true, SweepRule::Accepted},
        {0, 16, 16, true, SweepRule::Accepted},
        {16, 64, 20, false, SweepRule::StepNotDividingSpan},  // 48 is no multiple of 20
        {16, 16, 16, false, SweepRule::EndNotAboveStart},     // end must lie above start
        {64, 16, 16, false, SweepRule::EndNotAboveStart},
        {16, 64, 0, false, SweepRule::StepZero},
        {-16, 64, 16, false, SweepRule::StartNegative},       // negative start
        {16, 64, -16, false, SweepRule::StepNegative},        // negative step
        {-64, -16, -16, false, SweepRule::StartNegative},
        // 127 sizes, more than the table holds
        {16, 2032, 16, false, SweepRule::TooManySizes},
        {16, 1600, 16, true, SweepRule::Accepted},            // exactly 100 sizes
        {16, 1616, 16, false, SweepRule::TooManySizes},       // 101 sizes
        {1024, 3072, 1024, false, SweepRule::EndTooLarge},    // sizes of 2048 MB and more
        // the size after the last one (2100) is never asked for
        {1000, 2000, 100, true, SweepRule::Accepted},
        // the two largest sizes a 32-bit process might have
        {1024, 2032, 1008, true, SweepRule::Accepted},
        {1000, 2047, 1047, true, SweepRule::Accepted},
        {1000, 2048, 1048, false, SweepRule::EndTooLarge},    // an end of 2048 MB
        {-5, INT_MAX, 1, false, SweepRule::StartNegative},
        {0, INT_MAX, INT_MAX, false, SweepRule::EndTooLarge},
        // INT_MAX + 1 sizes: the count itself must not overflow
        {0, INT_MAX, 1, false, SweepRule::TooManySizes},
        {INT_MIN, 0, -1, false, SweepRule::StartNegative},
        {1, 2, INT_MAX, false, SweepRule::StepNotDividingSpan},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted, AcceptSweepInput(c.start, c.end, c.step))
            << c.start << ".." << c.end << " step " << c.step;
        // The first rule broken, in the order the console runner explains them.
        EXPECT_EQ(c.rule, CheckSweepInput(c.start, c.end, c.step))
            << c.start << ".." << c.end << " step " << c.step;
    }
}

TEST(ParameterRules, AcceptCacheInput)
{
    const struct { int l1, l2; bool accepted; CacheRule rule; } cases[] = {
        {16, 128, true, CacheRule::Accepted},
        {127, 1023, true, CacheRule::Accepted},
        {128, 512, false, CacheRule::L1TooLarge},
        {64, 64, false, CacheRule::L1NotBelowL2},
        {16, 1024, false, CacheRule::L2TooLarge},
        {-16, 128, false, CacheRule::L1NotPositive},
        {0, 128, false, CacheRule::L1NotPositive},
        {16, -128, false, CacheRule::L2NotPositive},
        {100, 50, false, CacheRule::L1NotBelowL2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted, AcceptCacheInput(c.l1, c.l2)) << c.l1 << "/" << c.l2;
        EXPECT_EQ(c.rule, CheckCacheInput(c.l1, c.l2)) << c.l1 << "/" << c.l2;
    }
}

// The defaults are what each dialog shows and what the console runner runs without options:
// they must pass their own rules.
TEST(ParameterRules, DefaultsAreAccepted)
{
    EXPECT_TRUE(AcceptSweepInput(kSweepDefaults.startMB, kSweepDefaults.endMB,
                                 kSweepDefaults.stepMB));
    EXPECT_TRUE(AcceptCacheInput(kCacheDefaults.l1KB, kCacheDefaults.l2KB));
}
