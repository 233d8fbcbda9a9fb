// Steps of short latency passes on this machine (48 KB L1d and 1 MB L2 a core, one 32 MB L3
// for 15 processors), held against those reported caches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hierarchy/LevelReconciliation.h"

namespace {

// Feeds ReconcileLevels lists of step sizes and checks which steps it accepts as cache levels and
// what notes it gives on the rest. Steps builds the input, and Found turns the accepted levels
// into one line of text, so that a failure shows numbers and sizes together. The reported caches
// here, each given as level, size in KB and processors sharing it, serve both tests. The outcome
// depends on them and on how far the curve reaches, since a level beyond its end cannot be missed.
const std::vector<ReportedCacheLevel> kThisMachine = {{1, 48, 1}, {2, 1024, 1}, {3, 32768, 15}};
const uint32_t kTopKB = 256 * 1024;

std::vector<LatencyLevel> Steps(const std::vector<uint32_t>& kb)
{
    // The latency is the same for each step because these cases turn on sizes alone; the level
    // number is left unset, as numbering is the job of ReconcileLevels.
    std::vector<LatencyLevel> steps;
    for (uint32_t size : kb)
        steps.push_back({size, 1.0});
    return steps;
}

// "L1 48 KB, L2 1024 KB": the levels found, numbered as reported.
std::string Found(const LevelReconciliation& r)
{
    std::string text;
    for (const LatencyLevel& level : r.levels)
        text += (text.empty() ? "" : ", ") + ("L" + std::to_string(level.level)) + " " +
                std::to_string(level.lastKB) + " KB";
    return text;
}

// Starts with a space because it is appended to "the step at N KB". The cases wrap that first part
// in std::string, since two character arrays cannot be joined with +.
const char* const kSlice = " lies below the reported L3 (32768 KB) that 15 processors share: a slice "
                           "of that shared cache as one processor sees it, not a level of its own";

}  // namespace

TEST(LevelReconciliation, StepsAreLevelsOnlyNearAReportedCache)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> steps;
        std::string levels;
        std::vector<std::string> notes;
    };
    // A step matches a reported cache within a factor of two, limits included: 16384 KB is half of
    // 32768 and counts as L3, 13777 KB does not. An unmatched step below the shared L3 is called a
    // slice, and then no note says that L3 is missing. In the row with 40 and 56 KB both lie 8 KB
    // from 48, and the smaller is expected to be kept. Notes on steps come first, in order of
    // size, then those on reported levels without a step.
    const Case cases[] = {
        {"steps where the caches are", {48, 1024, 32768}, "L1 48 KB, L2 1024 KB, L3 32768 KB", {}},
        // The L3 step of eleven runs wandered over these: each a slice of the shared L3.
        {"L3 at 6889 KB", {48, 1024, 6889}, "L1 48 KB, L2 1024 KB", {std::string("the step at 6889 KB") + kSlice}},
        {"L3 at 8192 KB", {48, 1024, 8192}, "L1 48 KB, L2 1024 KB", {std::string("the step at 8192 KB") + kSlice}},
        {"L3 at 9742 KB", {48, 1024, 9742}, "L1 48 KB, L2 1024 KB", {std::string("the step at 9742 KB") + kSlice}},
        {"L3 at 13777 KB", {48, 1024, 13777}, "L1 48 KB, L2 1024 KB", {std::string("the step at 13777 KB") + kSlice}},
        {"L3 at 16384 KB, within a factor of two", {48, 1024, 16384}, "L1 48 KB, L2 1024 KB, L3 16384 KB", {}},
        {"L3 at 19484 KB", {48, 1024, 19484}, "L1 48 KB, L2 1024 KB, L3 19484 KB", {}},
        {"an invented L4", {48, 1024, 13777, 131072}, "L1 48 KB, L2 1024 KB",
         {std::string("the step at 13777 KB") + kSlice,
          "the step at 131072 KB lies beyond the last reported cache, L3 (32768 KB): TLB reach or "
          "noise, not a cache level"}},
        {"the mislabelled run", {6, 16, 45, 512}, "L1 45 KB, L2 512 KB",
         {"the step at 6 KB matches no reported cache (the nearest above: L1 (48 KB)): noise, not a cache level",
          "the step at 16 KB matches no reported cache (the nearest above: L1 (48 KB)): noise, not a cache level",
          "the curve shows no step at the reported L3 (32768 KB)"}},
        {"two steps near one level: the nearer is it", {40, 56, 1024}, "L1 40 KB, L2 1024 KB",
         {"the step at 56 KB matches no reported cache (the nearest above: L2 (1024 KB)): noise, not a cache level",
          "the curve shows no step at the reported L3 (32768 KB)"}},
        {"a curve without steps", {}, "",
         {"the curve shows no step at the reported L1 (48 KB)", "the curve shows no step at the reported L2 (1024 KB)",
          "the curve shows no step at the reported L3 (32768 KB)"}},
    };
    for (const Case& c : cases) {
        const LevelReconciliation r = ReconcileLevels(Steps(c.steps), kThisMachine, kTopKB);
        EXPECT_EQ(Found(r), c.levels) << c.what;
        EXPECT_EQ(r.notes, c.notes) << c.what;
    }
}

TEST(LevelReconciliation, WithoutReportedCachesTheStepsAreTheLevelsAndAShortCurveMissesNothing)
{
    // With nothing reported there is no size to match, so the steps are numbered from 1 in their
    // order.
    EXPECT_EQ(Found(ReconcileLevels(Steps({32, 512, 8192}), {}, kTopKB)), "L1 32 KB, L2 512 KB, L3 8192 KB");
    // A curve that ends at 32 MB could not show the 32 MB L3: nothing to say of it.
    const LevelReconciliation shortCurve = ReconcileLevels(Steps({48, 1024}), kThisMachine, 32768);
    EXPECT_EQ(Found(shortCurve), "L1 48 KB, L2 1024 KB");
    EXPECT_TRUE(shortCurve.notes.empty());
}
