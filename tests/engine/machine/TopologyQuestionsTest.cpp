// The questions over the machine's model, on a small model written out by hand: two cores
// of two threads sharing one L3, one core of one thread with an L3 of its own, one
// processor of the first core disallowed.
#include <gtest/gtest.h>

#include "engine/machine/TopologyQuestions.h"

namespace {

// Processor 1 is missing from allowed but still listed in its core, caches and node. This lets the
// tests show which questions filter by permission and which describe the hardware.
MachineTopology SmallMachine()
{
    MachineTopology m;
    m.processors = {0, 1, 2, 3, 4};
    m.allowed = {0, 2, 3, 4};
    m.packages = 1;
    m.cores = {{0, {0, 1}}, {0, {2, 3}}, {0, {4}}};
    // Only the first core has an instruction cache, and the two L3 caches differ in size and in
    // processors, so that the summary has unequal instances to merge.
    m.caches = {{1, CacheKind::Data, 32768, {0, 1}},        {1, CacheKind::Instruction, 32768, {0, 1}},
                {1, CacheKind::Data, 32768, {2, 3}},        {1, CacheKind::Data, 32768, {4}},
                {3, CacheKind::Unified, 8 << 20, {0, 1, 2, 3}}, {3, CacheKind::Unified, 4 << 20, {4}}};
    m.nodes = {{0, {0, 1, 2, 3}, 1ull << 30}, {1, {4}, 1ull << 29}};
    return m;
}

}  // namespace

TEST(TopologyQuestions, AllowedProcessors)
{
    const MachineTopology m = SmallMachine();
    EXPECT_EQ(AllowedProcessorCount(m), 4);
    EXPECT_FALSE(IsAllowed(m, 1));
    EXPECT_TRUE(IsAllowed(m, 4));
    // Processor 5 is not in the model at all, and the answer is the same as for a disallowed one.
    EXPECT_FALSE(IsAllowed(m, 5));
    // An empty model still counts one processor, so the count is not 0 even when nothing could be
    // read.
    EXPECT_EQ(AllowedProcessorCount(MachineTopology()), 1) << "a model the system told nothing of";
}

TEST(TopologyQuestions, CoresAndTheirThreads)
{
    const MachineTopology m = SmallMachine();
    EXPECT_EQ(SmtSiblings(m, 3), (std::vector<int>{2, 3}));
    EXPECT_EQ(SmtSiblings(m, 4), (std::vector<int>{4}));
    // With no core known to hold it, a processor is its own only sibling, so the result still
    // contains the processor asked about.
    EXPECT_EQ(SmtSiblings(MachineTopology(), 7), (std::vector<int>{7})) << "cores unknown";
    // The first core counts although only one of its two threads is allowed; one is enough.
    EXPECT_EQ(CoresWithAllowed(m), 3);
    EXPECT_EQ(MostThreadsPerCore(m), 2);
}

TEST(TopologyQuestions, CacheDomainsHoldOnlyAllowedProcessors)
{
    const MachineTopology m = SmallMachine();
    EXPECT_EQ(LastCacheLevel(m), 3);
    // The first L3 covers 0 to 3, but 1 drops out as disallowed.
    EXPECT_EQ(CacheDomains(m, 3), (std::vector<std::vector<int>>{{0, 2, 3}, {4}}));
    // Processor 1 is disallowed, so its L1 domain keeps only 0; the instruction cache is no domain.
    EXPECT_EQ(CacheDomains(m, 1), (std::vector<std::vector<int>>{{0}, {2, 3}, {4}}));
    // The model has no level 2 cache; a level without caches gives an empty list, not an error.
    EXPECT_TRUE(CacheDomains(m, 2).empty());
    // Unlike CacheDomains, SharingCache keeps the disallowed processor 1: it tells what the
    // hardware shares.
    EXPECT_EQ(SharingCache(m, 3, 2), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(SharingCache(m, 2, 2).empty());
    EXPECT_EQ(LastCacheLevel(MachineTopology()), 0);
}

TEST(TopologyQuestions, CacheSummaryPerLevelAndKind)
{
    // The six caches fold into three entries by level and kind, lower levels first and data before
    // instruction.
    const std::vector<CacheLevelSummary> levels = SummariseCaches(SmallMachine());
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].kind, CacheKind::Data);
    EXPECT_EQ(levels[0].instances, 3);
    // The three L1 data caches serve 2, 2 and 1 processors; the largest number is reported.
    EXPECT_EQ(levels[0].processorsEach, 2);
    EXPECT_EQ(levels[1].kind, CacheKind::Instruction);
    EXPECT_EQ(levels[2].level, 3);
    EXPECT_EQ(levels[2].sizeBytes, 8u << 20) << "the largest instance";
    EXPECT_EQ(levels[2].instances, 2);
    // The two L3 caches serve 4 and 1 processors, so the larger, 4, is given here too.
    EXPECT_EQ(levels[2].processorsEach, 4);
}

TEST(TopologyQuestions, NodeOfAProcessor)
{
    const MachineTopology m = SmallMachine();
    EXPECT_EQ(NodeOf(m, 3), 0);
    EXPECT_EQ(NodeOf(m, 4), 1);
    // No node holds processor 9, which gives -1, a value that cannot be mistaken for node 0.
    EXPECT_EQ(NodeOf(m, 9), -1);
}

TEST(TopologyQuestions, ProcessorListText)
{
    // Consecutive numbers join into a range, even just two of them, and a lone number stands by
    // itself: {1, 3, 4, 5, 7} breaks after 1 and after 5 and so becomes "1,3-5,7".
    const struct { std::vector<int> processors; const char* text; } cases[] = {
        {{}, ""},
        {{5}, "5"},
        {{0, 1}, "0-1"},
        {{0, 1, 2, 3, 8}, "0-3,8"},
        {{1, 3, 4, 5, 7}, "1,3-5,7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessorListText(c.processors), c.text);
}
