// Latency under load and the core-to-core matrix: what they refuse before measuring, the
// default load, and one short real run where the machine has two processors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/latency/CoreToCoreMatrix.h"
#include "engine/latency/LoadedLatency.h"
#include "engine/machine/Pinning.h"

namespace {

// Holds the loaded and core-to-core measurements to rules that can be checked without trusting a
// timing. LoadedRefusal and CoreToCoreRefusal take their processor lists as arguments, so their
// tables give the same answer on any machine; an empty string means accepted, and a refusal is
// matched by a fragment of its text. The two tests that really measure assert counts, flags and
// processor numbers rather than nanoseconds, and skip where fewer than two processors are allowed.
TEST(LoadedLatencyTest, RefusesTooFewProcessorsAndTooManyThreads)
{
    const struct
    {
        // Counts the load threads alone. The chase needs one processor more, so 2 threads on two
        // processors are refused for want of a third, while 3 threads on four just fit.
        int threads;
        std::vector<int> processors;
        const char* says;  // nullptr: accepted
    } cases[] = {
        {1, {}, "one processor"},
        {1, {3}, "one processor"},
        {0, {0, 1}, "at least one"},
        {2, {0, 1}, "need 3 processors"},
        {1, {0, 1}, nullptr},
        {3, {0, 2, 5, 7}, nullptr},
    };
    for (const auto& c : cases) {
        const std::string refusal = LoadedRefusal(c.threads, c.processors);
        if (c.says)
            EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
        else
            EXPECT_EQ(refusal, "");
    }
}

TEST(LoadedLatencyTest, DefaultLoadIsTheWidestReadKernelThatRuns)
{
    ProcessorFeatures none;
    const KernelRow* plain = WidestReadKernel(none);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name, "read-32");  // nothing but the general registers is known to exist
    const ProcessorFeatures here = ReadProcessorFeatures();
    const KernelRow* widest = WidestReadKernel(here);
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->kind, KernelKind::Read);
    for (const KernelRow& row : KernelTable()) {
        // KernelMissing returns null when this processor lacks nothing the kernel needs. Kernels
        // that cannot run here may be wider than the chosen one, so they must stay out of the
        // comparison.
        if (row.kind == KernelKind::Read && KernelMissing(row, here) == nullptr) {
            EXPECT_LE(row.widthBits, widest->widthBits) << row.name;
        }
    }
}

TEST(LoadedLatencyTest, DelaysRunFromNoneTo20Microseconds)
{
    const std::vector<uint32_t>& delays = LoadedDelaysNs();
    // Stops the test on a short list, because front() and back() are undefined on an empty vector.
    ASSERT_GE(delays.size(), 3u);
    EXPECT_EQ(delays.front(), 0u);
    EXPECT_EQ(delays.back(), 20000u);
    for (size_t i = 1; i < delays.size(); ++i)
        EXPECT_LT(delays[i - 1], delays[i]);
}

// A short real run: every step measured in the chase's own pinned thread, none at idle
// counted as load.
TEST(LoadedLatencyTest, ShortRunMeasuresEveryStep)
{
    if (AllowedProcessors().size() < 2)
        GTEST_SKIP() << "one processor";
    LoadedRequest request;
    request.kernel = WidestReadKernel(ReadProcessorFeatures());
    request.delaysNs = {0, 20000};
    request.chaseBytes = 4u << 20;
    request.loadBytes = 1u << 20;
    request.rounds = 5;
    request.roundNs = 5e3;
    const LoadedLatency loaded = MeasureLoadedLatency(request);
    ASSERT_TRUE(loaded.measured) << loaded.refusal;
    ASSERT_EQ(loaded.steps.size(), 2u);
    EXPECT_FALSE(loaded.idle.loaded);
    EXPECT_EQ(loaded.idle.bytesMoved, 0u);
    for (const LoadedStep& step : loaded.steps) {
        EXPECT_TRUE(step.loaded);
        EXPECT_EQ(step.smallNs.count, 5u);
        // The request leaves hugePages unset, so the samples are all from the small-page chase,
        // one for each of the 5 rounds.
        EXPECT_EQ(step.hugeNs.count, 0u);
    }
    // loadThreads is left at its default, which gives one load thread here.
    EXPECT_EQ(loaded.loadProcessors.size(), 1u);
    EXPECT_NE(loaded.chaseProcessor, loaded.loadProcessors[0]);
}

TEST(CoreToCoreMatrixTest, RefusesBadProcessorLists)
{
    const std::vector<int> allowed = {0, 1, 2};
    const struct
    {
        // An empty list is not refused for being empty: it passes with three processors allowed
        // and fails only when a single one is.
        std::vector<int> asked;
        std::vector<int> allowed;
        const char* says;
    } cases[] = {
        {{}, {0}, "one processor"},
        {{1}, allowed, "at least two"},
        {{0, 0}, allowed, "listed twice"},
        {{0, 2, 0}, allowed, "listed twice"},
        {{0, 3}, allowed, "processor 3 is not"},
        {{}, allowed, nullptr},
        {{2, 0}, allowed, nullptr},
    };
    for (const auto& c : cases) {
        const std::string refusal = CoreToCoreRefusal(c.asked, c.allowed);
        if (c.says)
            EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
        else
            EXPECT_EQ(refusal, "");
    }
}

TEST(CoreToCoreMatrixTest, EveryOrderedPairButTheDiagonal)
{
    const std::vector<int> processors = AllowedProcessors();
    if (processors.size() < 2)
        GTEST_SKIP() << "one processor";
    // The processors are asked for in reverse, so a matrix that sorted them would fail the next
    // check.
    const CoreToCoreMatrix matrix = MeasureCoreToCoreMatrix({processors[1], processors[0]}, 5, 10);
    ASSERT_TRUE(matrix.measured) << matrix.refusal;
    EXPECT_EQ(matrix.processors, (std::vector<int>{processors[1], processors[0]}));
    for (size_t from = 0; from < 2; ++from)
        for (size_t to = 0; to < 2; ++to) {
            const CoreToCoreLatency& cell = matrix.cells[from][to];
            EXPECT_EQ(cell.from, matrix.processors[from]);
            EXPECT_EQ(cell.to, matrix.processors[to]);
            // Diagonal cells still carry their processor numbers but stay unmeasured.
            EXPECT_EQ(cell.measured, from != to);
            if (from != to) {
                EXPECT_EQ(cell.casNs.count, 5u);
            }
        }
}

}  // namespace
