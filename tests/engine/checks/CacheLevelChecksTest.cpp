// Cache sizes against a latency curve's levels: implausible reports and the fit of blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/checks/CacheLevelChecks.h"

namespace {

// A virtual machine whose CPUID reports a 480 MB L3 while the curve shows 32 MB.
const std::vector<CacheLevelSizes> kVirtual = {
    {1, 48, 48}, {2, 2048, 2048}, {3, 32768, 491520}};

}  // namespace

TEST(ImplausibleCacheWarnings, OnlyUnderAHypervisorAndFarBeyondTheCurve)
{
    struct Case
    {
        const char* what;
        std::vector<CacheLevelSizes> levels;
        bool hypervisor;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"480 MB reported, 32 MB measured", kVirtual, true,
         {"L3: CPUID leaf 4 reports 491520 KB under a hypervisor (KVMKVMKVM), more than 8 times "
          "the 32768 KB the latency curve shows: the reported size is implausible, and blocks "
          "are judged by the measured one"}},
        {"the same on a real processor", kVirtual, false, {}},
        {"exactly 8 times is plausible", {{3, 4096, 32768}}, true, {}},
        {"a level not measured is not judged", {{3, 0, 491520}}, true, {}},
        {"a level not reported is not judged", {{2, 2048, 0}}, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImplausibleCacheWarnings(c.levels, c.hypervisor, "KVMKVMKVM", "CPUID leaf 4"),
                  c.warnings)
            << c.what;

    EXPECT_EQ(ImplausibleCacheWarnings({{2, 256, 4096}}, true, "", "CPUID leaf 4"),
              std::vector<std::string>{
                  "L2: CPUID leaf 4 reports 4096 KB under a hypervisor, more than 8 times the "
                  "256 KB the latency curve shows: the reported size is implausible, and blocks "
                  "are judged by the measured one"});
}

TEST(CacheFit, MeasuredSizesWinOverReportedOnes)
{
    struct Case { uint64_t totalKB; std::vector<CacheLevelSizes> levels; int level; };
    const Case cases[] = {
        {16384, kVirtual, 3},                  // 16 MB within the measured 32 MB L3
        {65536, kVirtual, 0},                  // 64 MB: beyond it, though CPUID says 480 MB
        {48, kVirtual, 1},                     // at most the size is a fit
        {49, kVirtual, 2},
        {65536, {{3, 0, 491520}}, 3},          // nothing measured: the reported size stands
        {100, {{2, 2048, 0}, {1, 48, 0}}, 2},  // levels in any order
        {100, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmallestLevelHolding(c.totalKB, c.levels), c.level) << c.totalKB << " KB";
}

TEST(CacheFit, WarningSaysWhatTheBlocksReallyMeasure)
{
    struct Case
    {
        const char* owner;
        int blocks;
        uint64_t totalKB;
        int named;
        std::vector<CacheLevelSizes> levels;
        const char* warning;
    };
    const Case cases[] = {
        {"the L1 stage", 2, 32, 1, kVirtual, ""},
        {"the L1 stage", 2, 96, 1, kVirtual,
         "the L1 stage's two blocks (96 KB in all) do not fit in the L1 cache (48 KB measured) "
         "but in the L2 cache (2048 KB measured): it measures L2, not L1"},
        {"the L2 stage", 2, 32, 2, kVirtual,
         "the L2 stage's two blocks (32 KB in all) fit in the L1 cache (48 KB measured): it "
         "measures L1, not L2"},
        {"the main-memory stage", 2, 16384, 0, kVirtual,
         "the main-memory stage's two blocks (16384 KB in all) fit in the L3 cache (32768 KB "
         "measured): it measures that cache, not main memory"},
        // CPUID's 480 MB L3 would have this fit; the measured 32 MB does not.
        {"the main-memory stage", 2, 65536, 0, kVirtual, ""},
        {"the L2 stage", 2, 65536, 2, kVirtual,
         "the L2 stage's two blocks (65536 KB in all) do not fit in the L2 cache (2048 KB "
         "measured): it measures main memory, not L2"},
        {"the sweep", 1, 16384, 0, {{3, 0, 32768}},
         "the sweep's block (16384 KB) fits in the L3 cache (32768 KB reported): it measures "
         "that cache, not main memory"},
        {"the L1 stage", 3, 0, 1, kVirtual, ""},     // no bytes, nothing to judge
        {"the main-memory stage", 2, 0, 0, kVirtual, ""},
        {"the L2 stage", 2, 96, 2, {}, ""},           // no sizes known
        {"the L2 stage", 2, 4096, 2, {{1, 48, 48}}, ""},  // the named level is not known
    };
    for (const Case& c : cases)
        EXPECT_EQ(CacheFitWarning(c.owner, c.blocks, c.totalKB, c.named, c.levels), c.warning)
            << c.owner << ", " << c.totalKB << " KB";
}
