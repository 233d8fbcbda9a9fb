// A cache line between two pinned processors: the handover kernels' effect, the spread of
// samples, a real bounce on two processors, and the refusals.
#include <gtest/gtest.h>

#include <vector>

#include "engine/latency/CoreToCore.h"
#include "engine/latency/HandoverKernels.h"
#include "engine/latency/SampleSpread.h"
#include "engine/machine/Pinning.h"

namespace {

// One round alone: the line held the expected value, so neither kernel waits.
TEST(HandoverKernelsTest, OneRoundWritesTheNextValue)
{
    for (auto kernel : {&CasHandoverRounds, &StoreHandoverRounds}) {
        // The line starts at the expected value because no second thread runs here to put it
        // there.
        size_t line = 6;
        // One round finds 6, writes 7 and returns 8, two beyond the value it was given and one
        // beyond what it left in the line.
        EXPECT_EQ(kernel(&line, 6, 1), 8u);
        EXPECT_EQ(line, 7u);
        // With no rounds the expected value comes back unchanged, although the line now holds 7,
        // and nothing is written.
        EXPECT_EQ(kernel(&line, 6, 0), 6u);
        EXPECT_EQ(line, 7u);
    }
}

TEST(SampleSpreadTest, MedianAndPercentiles)
{
    // Samples may come unsorted, and none at all give zeros. For 4, 1, 3, 2 the p10 rank is 0.1 ×
    // 3 = 0.3, so 1 + 0.3 × 1 = 1.3. The outlier row has p90 rank 3.6: 7 + 0.6 × 93 = 62.8, while
    // its median stays 7.
    const struct
    {
        std::vector<double> samples;
        double median, p10, p90;
    } cases[] = {
        {{}, 0, 0, 0},
        {{5}, 5, 5, 5},
        // Linear interpolation between the closest ranks, as every report's p10 and p90.
        {{4, 1, 3, 2}, 2.5, 1.3, 3.7},
        {{10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5.5, 1.9, 9.1},
        {{7, 7, 7, 100, 7}, 7, 7, 62.8},
    };
    for (const auto& c : cases) {
        const SampleSpread spread = SpreadOf(c.samples);
        EXPECT_DOUBLE_EQ(spread.median, c.median);
        EXPECT_DOUBLE_EQ(spread.p10, c.p10);
        EXPECT_DOUBLE_EQ(spread.p90, c.p90);
        // The count tells an empty set from samples whose median really is 0.
        EXPECT_EQ(spread.count, c.samples.size());
    }
}

TEST(CoreToCoreTest, TwoProcessorsGiveSanePositiveFigures)
{
    const std::vector<int> processors = AllowedProcessors();
    if (processors.size() < 2)
        GTEST_SKIP() << "one processor: no line to move";
    const CoreToCoreLatency latency = MeasureCoreToCore(processors[0], processors[1], kCoreToCoreSamples, 20);
    ASSERT_TRUE(latency.measured) << latency.refusal;
    // The figures depend on the machine, so only their count, sign and order are checked, for both
    // kernels.
    for (const SampleSpread& spread : {latency.casNs, latency.storeNs}) {
        EXPECT_EQ(spread.count, static_cast<size_t>(kCoreToCoreSamples));
        EXPECT_GT(spread.p10, 0);
        EXPECT_LE(spread.p10, spread.median);
        EXPECT_LE(spread.median, spread.p90);
    }
    std::printf("[ info ] %d -> %d one way: cas %.1f ns (p10 %.1f, p90 %.1f), store %.1f ns\n",
                latency.from, latency.to, latency.casNs.median, latency.casNs.p10, latency.casNs.p90,
                latency.storeNs.median);
}

TEST(CoreToCoreTest, RefusesSameUnknownProcessorsAndNoSamples)
{
    const std::vector<int> processors = AllowedProcessors();
    // Stops here on an empty list, since the next line reads its first element.
    ASSERT_FALSE(processors.empty());
    const int first = processors[0];
    // With one processor the last row becomes a pair of the same processor with no samples, and
    // the refusal expected is then "itself".
    const int other = processors.size() > 1 ? processors[1] : first;
    const struct
    {
        int from, to, samples;
        const char* says;
    } cases[] = {
        {first, first, 300, "itself"},
        {first, 4000, 300, "processor 4000"},
        {-1, first, 300, "processor -1"},
        {first, other, 0, processors.size() > 1 ? "no samples" : "itself"},
    };
    for (const auto& c : cases) {
        const CoreToCoreLatency latency = MeasureCoreToCore(c.from, c.to, c.samples, 10);
        EXPECT_FALSE(latency.measured);
        EXPECT_NE(latency.refusal.find(c.says), std::string::npos) << latency.refusal;
    }
    EXPECT_FALSE(PinThisThreadTo(-1));
}

}  // namespace
