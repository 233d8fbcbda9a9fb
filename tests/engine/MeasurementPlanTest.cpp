// The plans of the three tests: what each stage allocates, repeats, counts and writes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/program/MeasurementPlan.h"
#include "engine/program/ParameterRules.h"

namespace {

TEST(MeasurementPlan, CacheTestStagesAtTheDialogsDefaults)
{
    const MeasurementPlan plan = PlanCacheTest(16, 128);
    ASSERT_EQ(plan.count, 3);
    struct Expected { int64_t blockBytes; uint32_t repeats; double megabytes; };
    const Expected expected[] = {{8192, 10000, 312.5}, {65536, 1000, 250}, {2097152, 50, 400}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan.stages[i].blockBytes, expected[i].blockBytes);
        EXPECT_EQ(plan.stages[i].blocks, 2);
        EXPECT_EQ(plan.stages[i].repeats, expected[i].repeats);
        EXPECT_EQ(plan.stages[i].megabytes, expected[i].megabytes);
        EXPECT_EQ(plan.stages[i].progressLines, 2);
    }
    EXPECT_EQ(plan.ProgressLines(), 6);
}

// The megabytes follow from the block size and the repeats; for every pair of sizes the
// dialog accepts they are exactly the program's figures: the 32-bit product of the size with
// 20000, 2000 or 200, taken as unsigned, times 1/1024 or 1/64, in single precision.
TEST(MeasurementPlan, CacheMegabytesAreTheProgramsFiguresForEveryAcceptedSize)
{
    for (int l2 = 1; l2 < kCacheL2LimitKB; ++l2) {
        for (int l1 = 1; l1 < kCacheL1LimitKB && l1 < l2; ++l1) {
            ASSERT_TRUE(AcceptCacheInput(l1, l2));
            const MeasurementPlan plan = PlanCacheTest(l1, l2);
            const float figures[] = {
                static_cast<float>(static_cast<uint32_t>(l1) * 20000u) * (1.0f / 1024),
                static_cast<float>(static_cast<uint32_t>(l2) * 2000u) * (1.0f / 1024),
                static_cast<float>(static_cast<uint32_t>(l2) * 200u) * (1.0f / 64),
            };
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(plan.stages[i].megabytes, static_cast<double>(figures[i]))
                    << l1 << "/" << l2 << " stage " << i;
        }
    }
}

TEST(MeasurementPlan, CacheStagesWithoutABlockSize)
{
    // Sizes no dialog accepts still give a plan; a stage without a block size is not run.
    const MeasurementPlan plan = PlanCacheTest(-16, INT_MAX);
    ASSERT_EQ(plan.count, 3);
    EXPECT_EQ(plan.stages[0].blockBytes, -1);
    EXPECT_EQ(plan.stages[1].blockBytes, -1);  // INT_MAX * 512 passes the 32-bit range
    EXPECT_EQ(plan.stages[2].blockBytes, -1);
    EXPECT_EQ(PlanCacheTest(127, 1023).stages[2].blockBytes, 1023 * 16384);
}

TEST(MeasurementPlan, SweepStagesAreItsSizes)
{
    const MeasurementPlan plan = PlanSweep(16, 64, 16);
    ASSERT_EQ(plan.count, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan.stages[i].blockBytes, int64_t(16 * (i + 1)) << 20);
        EXPECT_EQ(plan.stages[i].blocks, 1);
        EXPECT_EQ(plan.stages[i].repeats, 1u);
        EXPECT_EQ(plan.stages[i].megabytes, 16.0 * (i + 1));  // a fill counts each byte once
    }
    EXPECT_EQ(plan.ProgressLines(), 12);

    EXPECT_EQ(PlanSweep(0, 2000, 1).count, 100);  // one stage per entry of the table
    EXPECT_EQ(PlanSweep(0, 16, 16).stages[0].megabytes, 0.0);
    EXPECT_EQ(PlanSweep(64, 16, 16).count, 0);
    EXPECT_EQ(PlanSweep(16, 64, 0).count, 0);
    EXPECT_EQ(PlanSweep(2048, 4096, 16).count, 0);
}

TEST(MeasurementPlan, TransferWidthStagesWithAndWithoutMmx)
{
    const unsigned widths[] = {8, 16, 32, 64};
    for (bool withMmx : {false, true}) {
        SCOPED_TRACE(withMmx);
        const MeasurementPlan plan = PlanTransferWidthTest(withMmx);
        ASSERT_EQ(plan.count, withMmx ? 4 : 3);
        for (int i = 0; i < plan.count; ++i) {
            EXPECT_EQ(plan.stages[i].width, widths[i]);
            EXPECT_EQ(plan.stages[i].blockBytes, 2097152);
            EXPECT_EQ(plan.stages[i].repeats, 50u);
            EXPECT_EQ(plan.stages[i].megabytes, 200.0);  // 50 copies of 2 MB, read and written
        }
        EXPECT_EQ(plan.ProgressLines(), 2 * plan.count);
    }
}

}  // namespace
