// Reading cache levels off latency curves: a table of made-up curves with the levels each
// must give, then the levels beside the reported sizes and the warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/hierarchy/ScanLevels.h"
#include "engine/hierarchy/ScanSizes.h"

namespace {

// A staircase: 'latencies[i]' up to 'capacities[i]' KB, the last latency beyond them all.
std::function<double(double)> Staircase(std::vector<double> capacities, std::vector<double> latencies)
{
    // Captures by value, because the returned function outlives the two parameters. The capacities
    // must ascend, since the first one that holds the size wins, and there must be one latency
    // more than capacities: with 48 and 1024 KB, a size of 48 gets the first latency, 49 the
    // second and 1025 the last.
    return [=](double kb) {
        for (size_t i = 0; i < capacities.size(); ++i)
            if (kb <= capacities[i])
                return latencies[i];
        return latencies.back();
    };
}

// The two vectors run in parallel: latencies[i] belongs to sizes[i].
struct Curve
{
    std::vector<uint32_t> sizes;
    std::vector<double> latencies;
};

// Takes its sizes from ScanSizesKB, so the detector sees the grid of a real scan; a capacity that
// falls between two grid sizes can only be found as the sampled size below it.
Curve Sample(int from, int to, int steps, const std::function<double(double)>& latency)
{
    Curve curve;
    curve.sizes = ScanSizesKB(from, to, steps);
    for (uint32_t kb : curve.sizes)
        curve.latencies.push_back(latency(kb));
    return curve;
}

std::vector<uint32_t> LevelSizes(const std::vector<LatencyLevel>& levels)
{
    std::vector<uint32_t> sizes;
    for (const LatencyLevel& level : levels)
        sizes.push_back(level.lastKB);
    return sizes;
}

const auto kThreeCaches = Staircase({48, 1024, 32768}, {1.4, 4.8, 35, 110});

TEST(ScanLevelsTest, ReadsTheStepsOfTheCurve)
{
    // Spikes, a slow climb and a small step, each laid over the three caches.
    const auto spiky = [](double kb) {
        // The spikes only take effect if 13, 304 and 4871 are sizes on the grid of four steps per
        // doubling. Each one triples a single sample, which must not end a level.
        const double base = kThreeCaches(kb);
        return kb == 13 || kb == 304 || kb == 4871 ? base * 3 : base;
    };
    // 6.5 / 4.8 is about 1.35: a rise that stays within L2 and must not be read as a level of its
    // own.
    const auto tlbStep = [](double kb) {  // page walks add 35 % in the L2 from 256 KB
        return kb > 256 && kb <= 1024 ? 6.5 : kThreeCaches(kb);
    };
    // Climbs from 110 at 32768 KB to 132 at 65536 KB and about 228 at 524288 KB, so memory ends at
    // twice its first latency without any single sharp step.
    const auto climbingMemory = [](double kb) {  // main memory 20 % slower every doubling
        return kb <= 32768 ? kThreeCaches(kb) : 110 * std::pow(1.2, std::log2(kb / 32768));
    };
    // The levels expected are the last sampled sizes before each step, not the true capacities. L1
    // holds 48 KB, but four steps per doubling sample 45 and then about 54, so 45 is found; one
    // step per doubling gives 32 and sixteen give 47. A plateau on which the scan ends is no
    // level, because no step closes it: up to 1024 KB only L1 is found. The climbing memory is
    // given room for four levels, so a false fourth one would show.
    const struct
    {
        const char* what;
        int from, to, steps, maxLevels;
        std::function<double(double)> latency;
        std::vector<uint32_t> levels;
    } cases[] = {
        {"three caches", 4, 524288, 4, 3, kThreeCaches, {45, 1024, 32768}},
        {"powers of two", 4, 524288, 1, 3, kThreeCaches, {32, 1024, 32768}},
        {"sixteen steps", 4, 524288, 16, 3, kThreeCaches, {47, 1024, 32768}},
        {"at most two", 4, 524288, 4, 2, kThreeCaches, {45, 1024}},
        {"single spikes", 4, 524288, 4, 3, spiky, {45, 1024, 32768}},
        {"page-walk step within L2", 4, 524288, 4, 3, tlbStep, {45, 1024, 32768}},
        {"main memory climbing slowly", 4, 524288, 4, 4, climbingMemory, {45, 1024, 32768}},
        {"the scan ends on the L2 plateau", 4, 1024, 4, 3, kThreeCaches, {45}},
        {"the scan ends in L1", 4, 32, 4, 3, kThreeCaches, {}},
        {"flat", 4, 524288, 4, 3, [](double) { return 2.0; }, {}},
        {"one size", 64, 64, 4, 3, kThreeCaches, {}},
    };
    for (const auto& c : cases) {
        const Curve curve = Sample(c.from, c.to, c.steps, c.latency);
        EXPECT_EQ(LevelSizes(DetectLatencyLevels(curve.sizes, curve.latencies, c.steps, c.maxLevels)),
                  c.levels)
            << c.what;
    }
}

TEST(ScanLevelsTest, LevelLatencyIsThePlateausAndNaNsAreLeftOut)
{
    // L2 has two plateaus here: 4.8 ns up to 256 KB and 6.5 ns from there to 1024 KB, so a latency
    // averaged over the whole level would come out above 4.8.
    Curve curve = Sample(4, 131072, 4, [](double kb) {
        return kb <= 256 ? Staircase({48, 1024}, {1.4, 4.8, 40})(kb) : kb <= 1024 ? 6.5 : 40;
    });
    // The fourth sample lies at about 7 KB, inside L1's plateau, so a NaN that was not skipped
    // would spoil the latency expected of L1.
    curve.latencies[3] = std::nan("");
    const std::vector<LatencyLevel> levels = DetectLatencyLevels(curve.sizes, curve.latencies, 4, 3);
    // Stops the test here if the count is wrong, since the lines below index both levels.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_DOUBLE_EQ(levels[0].latencyNs, 1.4);
    EXPECT_DOUBLE_EQ(levels[1].latencyNs, 4.8);  // the level's own, before the page walks
}

// Builds a report as if a scan had run once over the curve. Needs at least one size, and 'steps'
// must be the number the curve was sampled with, as the report passes it on for reading the
// levels.
ScanReport ReportOf(const Curve& curve, int steps, double copyPerPoint)
{
    ScanReport report;
    report.fromKB = static_cast<int>(curve.sizes.front());
    report.toKB = static_cast<int>(curve.sizes.back());
    report.stepsPerDoubling = steps;
    report.runs = 1;
    for (size_t i = 0; i < curve.sizes.size(); ++i) {
        ScanPoint point;
        point.sizeKB = curve.sizes[i];
        point.loads = {1000};
        // The time for 1000 loads, so dividing by the loads gives the curve's latency back: 1.4 ns
        // becomes 1400 ns in all.
        point.chaseNs = {static_cast<uint64_t>(curve.latencies[i] * 1000)};
        // The copy rate falls with the level the two blocks fit in.
        const uint64_t both = 2ull * curve.sizes[i];
        // With 1000 passed in, two blocks of 16 KB (32 KB together) copy at 4000 MB/s, two of 512
        // KB at 2000 and anything larger at 1000. L3 and main memory therefore share one rate.
        const double rate = both <= 48 ? 4 * copyPerPoint : both <= 1024 ? 2 * copyPerPoint : copyPerPoint;
        point.copyRepeats = {static_cast<uint64_t>(rate)};
        // Works the time back from the rate, megabytes / rate in nanoseconds, so that the report
        // arrives at the rate chosen above. The cast drops fractions of a nanosecond, which is why
        // the tests compare copy rates with a tolerance.
        point.copyNs = {static_cast<uint64_t>(ScanCopyMegabytes(point.sizeKB, point.copyRepeats[0]) / rate * 1e9)};
        report.points.push_back(point);
    }
    return report;
}

CacheLevelInfo Cache(int level, CacheKind kind, uint32_t kb)
{
    return {level, kind, kb};
}

TEST(ScanLevelsTest, LevelsBesideReportedSizesWithWarnings)
{
    // The curve gives steps at 45, 1024 and 32768 KB; the cases change only the caches reported
    // beside them.
    const Curve curve = Sample(4, 524288, 4, kThreeCaches);
    const std::vector<CacheLevelInfo> honest = {Cache(1, CacheKind::Data, 48), Cache(1, CacheKind::Instruction, 32),
                                                Cache(2, CacheKind::Unified, 2048), Cache(3, CacheKind::Unified, 32768)};
    const std::vector<CacheLevelInfo> bigL3 = {Cache(1, CacheKind::Data, 48), Cache(2, CacheKind::Unified, 1024),
                                               Cache(3, CacheKind::Unified, 503316)};
    // 45 KB is more than twice 16 KB, so L1 finds no step; 32768 KB lies far past the last
    // reported cache.
    const std::vector<CacheLevelInfo> smallL1 = {Cache(1, CacheKind::Data, 16), Cache(2, CacheKind::Unified, 1024)};
    // The step at 32768 KB is within a factor of two of both L3 and the 65536 KB L4. It goes to
    // L3, the nearer, and L4 is left without one.
    const std::vector<CacheLevelInfo> fourLevels = {Cache(1, CacheKind::Data, 48), Cache(2, CacheKind::Unified, 1024),
                                                    Cache(3, CacheKind::Unified, 32768), Cache(4, CacheKind::Unified, 65536)};
    // In the first case L1 is expected at 48 KB, so the 32 KB instruction cache plays no part. For
    // the L3 of 503316 KB no missing step is noted, although the curve runs a little past that
    // size, to 524288 KB.
    const struct
    {
        const char* what;
        std::vector<CacheLevelInfo> caches;
        std::vector<std::pair<int, uint32_t>> levels;  // each level's number and reported size
        std::vector<std::string> warnings;
    } cases[] = {
        {"within a factor of two", honest, {{1, 48}, {2, 2048}, {3, 32768}}, {}},
        {"an L3 far beyond the curve: its step is no level", bigL3, {{1, 48}, {2, 1024}},
         {"the latency curve: the step at 32768 KB matches no reported cache (the nearest above: "
          "L3 (503316 KB)): noise, not a cache level"}},
        {"a level reported smaller: only the reported ones are levels", smallL1, {{2, 1024}},
         {"the latency curve: the step at 45 KB matches no reported cache (the nearest above: "
          "L2 (1024 KB)): noise, not a cache level",
          "the latency curve: the step at 32768 KB lies beyond the last reported cache, L2 (1024 KB): "
          "TLB reach or noise, not a cache level",
          "the latency curve: the curve shows no step at the reported L1 (16 KB)"}},
        {"a reported level the curve does not show", fourLevels, {{1, 48}, {2, 1024}, {3, 32768}},
         {"the latency curve: the curve shows no step at the reported L4 (65536 KB)"}},
        {"nothing reported: the levels stand alone", {}, {{1, 0}, {2, 0}, {3, 0}}, {}},
    };
    for (const auto& c : cases) {
        ScanReport report = ReportOf(curve, 4, 1000);
        DescribeScanLevels(report, c.caches, "CPUID");
        ASSERT_EQ(report.levels.size(), c.levels.size()) << c.what;
        for (size_t i = 0; i < report.levels.size(); ++i) {
            EXPECT_EQ(report.levels[i].level, c.levels[i].first) << c.what;
            EXPECT_EQ(report.levels[i].reportedKB, c.levels[i].second) << c.what;
        }
        EXPECT_EQ(report.warnings, c.warnings) << c.what;
        // A source is named only when it supplied sizes, even though the call passes "CPUID" in
        // each case.
        EXPECT_EQ(report.reportedSource, c.caches.empty() ? "" : "CPUID");
    }
}

TEST(ScanLevelsTest, EachLevelGetsTheCopyRateOfBlocksThatFitInIt)
{
    ScanReport report = ReportOf(Sample(4, 524288, 4, kThreeCaches), 4, 1000);
    DescribeScanLevels(report, std::vector<CacheLevelInfo>{}, "");
    ASSERT_EQ(report.levels.size(), 3u);
    EXPECT_NEAR(report.levels[0].copyMBs, 4000, 1);  // two blocks of 4 to 22 KB
    EXPECT_NEAR(report.levels[1].copyMBs, 2000, 1);
    EXPECT_NEAR(report.levels[2].copyMBs, 1000, 1);

    // Sizes from 32 KB: no two blocks fit in L1.
    ScanReport fromL1 = ReportOf(Sample(32, 524288, 4, kThreeCaches), 4, 1000);
    // Two blocks of the smallest size take 64 KB, more than L1's 48, so its copy rate must be NaN
    // and not one borrowed from L2. The level itself is still found, as the chain walks a single
    // block.
    DescribeScanLevels(fromL1, std::vector<CacheLevelInfo>{}, "");
    ASSERT_EQ(fromL1.levels.size(), 3u);
    EXPECT_TRUE(std::isnan(fromL1.levels[0].copyMBs));
}

TEST(ScanLevelsTest, AScanAboveL1StartsAtL2)
{
    ScanReport report = ReportOf(Sample(64, 524288, 4, kThreeCaches), 4, 1000);
    // From 64 KB up the first step seen is L2's. Counting steps alone would call it level 1; the
    // reported sizes give it number 2. L1 lies below the start of the scan, so its missing step
    // brings no warning.
    DescribeScanLevels(report, {Cache(1, CacheKind::Data, 48), Cache(2, CacheKind::Unified, 1024),
                                Cache(3, CacheKind::Unified, 32768)},
                       "CPUID");
    ASSERT_EQ(report.levels.size(), 2u);
    EXPECT_EQ(report.levels[0].level, 2);
    EXPECT_EQ(report.levels[0].measuredKB, 1024u);
    EXPECT_EQ(report.levels[0].reportedKB, 1024u);
    EXPECT_NEAR(report.levels[0].copyMBs, 2000, 1);
    EXPECT_EQ(report.levels[1].level, 3);
    EXPECT_TRUE(report.warnings.empty());
}

TEST(ScanLevelsTest, ReportedLevelsTakeTheLargestDataOrUnifiedCache)
{
    EXPECT_EQ(ReportedLevelsKB({}), std::vector<uint32_t>{});
    // The result is indexed by level number: entry 0 belongs to no level, and level 2, not
    // reported here, stays 0. The instruction cache is the larger one at level 1, yet the data
    // cache's 32 KB is taken.
    EXPECT_EQ(ReportedLevelsKB({Cache(1, CacheKind::Instruction, 64), Cache(1, CacheKind::Data, 32),
                                Cache(3, CacheKind::Unified, 8192)}),
              (std::vector<uint32_t>{0, 32, 0, 8192}));
}

}  // namespace
