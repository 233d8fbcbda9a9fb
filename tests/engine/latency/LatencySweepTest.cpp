// The latency command's sweep on this system: rows per page size, size and chain count, the
// misses in flight against one chain, and huge pages never claimed where refused.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/latency/LatencySweep.h"

namespace {

// Fits the request's mapHuge: it hands back a block mapped in small pages with a refusal text set.
// A refusal of huge pages can thus be tested whatever the system itself would grant.
HugePageBlock RefusedHugeBlock(size_t bytes)
{
    HugePageBlock block = MapSmallPageBlock(bytes);
    block.refusal = "stand-in refusal";
    return block;
}

TEST(LatencySweepTest, OneRowPerSizeAndChainCountAgainstOneChain)
{
    LatencySweepRequest request;
    request.sizesKB = {16, 64};
    // The one-chain count is neither first nor missing, so rows have to follow the request's order
    // and the comparison has to find its base wherever it stands.
    request.chains = {2, 1, 8};
    request.roundNs = 5000;
    request.minLoads = 4096;
    request.rounds = 3;
    const LatencySweep sweep = RunLatencySweep(request);
    EXPECT_EQ(sweep.pagesRequested, "small");
    EXPECT_FALSE(sweep.hugeObtained);
    EXPECT_TRUE(sweep.warnings.empty());
    ASSERT_EQ(sweep.rows.size(), 6u);
    for (size_t i = 0; i < sweep.rows.size(); ++i) {
        const LatencyRow& row = sweep.rows[i];
        // Chains vary fastest: 2 sizes by 3 chain counts are 6 rows, and row 4 is 64 KB with one
        // chain.
        EXPECT_EQ(row.sizeKB, i < 3 ? 16u : 64u);
        EXPECT_EQ(row.chains, request.chains[i % 3]);
        EXPECT_FALSE(row.hugePages);
        EXPECT_GT(row.nsPerLoad, 0);
        EXPECT_GE(row.loadsPerRound, request.minLoads);
        // One chain is the base of the comparison, so its figure is exactly 1. For the others
        // timing noise allows no tighter bound than being positive.
        if (row.chains == 1)
            EXPECT_DOUBLE_EQ(row.missesInFlight, 1.0);
        else
            EXPECT_GT(row.missesInFlight, 0);
    }
}

TEST(LatencySweepTest, RefusedHugePagesAreLeftOutWithTheReason)
{
    LatencySweepRequest request;
    request.sizesKB = {16};
    request.chains = {1, 2};
    request.roundNs = 1000;
    request.rounds = 1;
    request.pages = PageSizes::Both;
    request.mapHuge = RefusedHugeBlock;
    const LatencySweep sweep = RunLatencySweep(request);
    EXPECT_EQ(sweep.pagesRequested, "both");
    EXPECT_FALSE(sweep.hugeObtained);
    ASSERT_EQ(sweep.rows.size(), 2u);
    for (const LatencyRow& row : sweep.rows)
        EXPECT_FALSE(row.hugePages);
    // The warning comes once for the size, not once for each of its two chain counts.
    ASSERT_EQ(sweep.warnings.size(), 1u);
    EXPECT_EQ(sweep.warnings[0], "16 KB in huge pages refused (stand-in refusal); not measured in huge pages");
    EXPECT_EQ(HugePagesRefusal(RefusedHugeBlock), "stand-in refusal");
}

// The figures fit 64-byte lines, rounded up to whole KB: 16 chains of 2 lines are 2048 bytes, so 2
// KB, while one chain's 128 bytes still take 1 KB. The largest chain count decides, wherever it
// stands in the list.
TEST(LatencySweepTest, SmallestSizeGivesEveryChainTwoLines)
{
    EXPECT_EQ(SmallestLatencySizeKB({1}), 1u);
    EXPECT_EQ(SmallestLatencySizeKB({1, 2, 4, 8}), 1u);
    EXPECT_EQ(SmallestLatencySizeKB({16}), 2u);
    EXPECT_EQ(SmallestLatencySizeKB({64, 1}), 8u);
}

}  // namespace
