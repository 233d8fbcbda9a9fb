// The bandwidth runner and survey: blocks per thread, what the timed bracket holds, the two
// byte conventions, the working sets from the levels, and the peak.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/bandwidth_run/BandwidthPlaces.h"
#include "engine/bandwidth_run/BandwidthSurvey.h"
#include "engine/bandwidth_run/ScalingThreadCounts.h"
#include "engine/bandwidth_run/StreamingWindow.h"
#include "engine/hierarchy/ScanRunner.h"
#include "tests/support/FakeServices.h"

namespace {

// Checks how a working set becomes blocks, how passes over them are timed and turned into MB/s,
// and how a survey chooses sizes and picks peaks. Fake services stand in for each thread's memory
// and clock, so expected rates follow from a scripted bracket length and the bytes of a kernel
// rather than from the machine. The kernels themselves are real rows of the table and do run on
// the blocks. The last test takes the same byte counting through the scan.
const double kMiB = 1024.0 * 1024.0;

// The name must be one the kernel table holds, since the row found is handed back by reference.
const KernelRow& Row(const char* name)
{
    const KernelRow* row = FindKernel(name);
    EXPECT_NE(row, nullptr) << name;
    return *row;
}

// The block is the working set divided by threads and by the kernel's blocks, then cut down to
// whole steps: 96 KB / 2 / 3 is 16 KB for the triad. No threads, or less than one step, gives 0.
TEST(BandwidthRunner, SplitsTheWorkingSetIntoWholeStepsOfEachThreadsBlocks)
{
    struct Case
    {
        const char* kernel;
        uint64_t workingSet;
        int threads;
        size_t block;
    };
    const Case cases[] = {
        {"read-32", 64 * 1024, 1, 64 * 1024},
        {"copy-32", 64 * 1024, 1, 32 * 1024},       // two blocks
        {"triad-512", 96 * 1024, 2, 16 * 1024},     // three blocks, two threads
        {"copy-512", 1000, 1, 256},                 // 500 down to whole 256-byte steps
        {"copy-512", 256, 1, 0},                    // below one step
        {"mix-3:1-128", 1024, 1, 1024},             // a mix's step is four lines
        {"read-32", 1024, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockBytesFor(Row(c.kernel), c.workingSet, c.threads), c.block) << c.kernel;
    // One 64-byte step is all this kernel needs, but the answer is in whole KB and so rounds up to
    // 1.
    EXPECT_EQ(SmallestWorkingSetKB(Row("read-32"), 1), 1u);
    EXPECT_EQ(SmallestWorkingSetKB(Row("triad-512"), 4), 3u);  // 256 × 3 × 4 bytes
}

TEST(BandwidthRunner, TimesOnlyTheKernelAndCountsBothConventions)
{
    FakeServices services;
    services.StepPreciseClock(1000000);  // every reading 1 ms after the last
    BandwidthRunner runner({&services}, nullptr);
    const BandwidthSample sample = runner.Measure(Row("copy-128"), 64 * 1024, 1, 3, 1000000);

    ASSERT_TRUE(sample.measured);
    EXPECT_EQ(sample.blockBytes, 32u * 1024);
    EXPECT_EQ(services.maps, 1);  // both blocks in one mapping
    EXPECT_EQ(services.largestMapped, 64u * 1024);
    // The warm-up, then each run: one bracket (both clocks read on entering and leaving it),
    // one pass long enough, in eight slices with only the precise clock read between them.
    EXPECT_EQ(sample.passes, (std::vector<uint64_t>{1, 1, 1}));
    EXPECT_EQ(sample.ns, (std::vector<uint64_t>{8000000, 8000000, 8000000}));
    EXPECT_EQ(services.clockOrder, "mnnnnnnnnnm" "mnnnnnnnnnm" "mnnnnnnnnnm" "mnnnnnnnnnm");
    // A copy moves 2 bytes per byte of block; on the bus, its ordinary store adds a third.
    EXPECT_DOUBLE_EQ(sample.KernelMbS(), 2 * 32 * 1024 / kMiB / 8e-3);
    EXPECT_DOUBLE_EQ(sample.BusMbS(), 3 * 32 * 1024 / kMiB / 8e-3);
    // One thread streams alone for all of its call: its own rate.
    EXPECT_EQ(sample.streamingRates, sample.KernelRates());

    const BandwidthSample nt = runner.Measure(Row("copy-nt-128"), 64 * 1024, 1, 1, 1000000);
    EXPECT_DOUBLE_EQ(nt.BusMbS(), nt.KernelMbS());
}

// The reported rate is the median of the runs' rates: the mean of the middle two for an even
// count, and a run without time (no rate) left out rather than sorted among the others.
TEST(BandwidthRunner, ReportsTheMedianOfTheRunsRates)
{
    const double nan = std::nan("");
    const struct
    {
        std::vector<uint64_t> ns;  // per run, of one pass of 1 MiB (a kernel and a bus MiB)
        double mibs;
    } cases[] = {
        {{1000000}, 1000},
        {{1000000, 2000000}, 750},
        {{4000000, 1000000, 2000000, 500000}, 750},
        {{2000000, 0, 1000000}, 750},
        {{1000000, 2000000, 0, 4000000}, 500},
        {{0}, nan},
        {{}, nan},
    };
    for (const auto& c : cases) {
        BandwidthSample sample;
        sample.kernelBytesPerPass = kMiB;
        sample.busBytesPerPass = 2 * kMiB;
        sample.ns = c.ns;
        sample.passes.assign(c.ns.size(), 1);
        if (std::isnan(c.mibs)) {
            EXPECT_TRUE(std::isnan(sample.KernelMbS())) << c.ns.size();
            EXPECT_TRUE(std::isnan(sample.BusMbS())) << c.ns.size();
        } else {
            EXPECT_DOUBLE_EQ(sample.KernelMbS(), c.mibs) << c.ns.size();
            EXPECT_DOUBLE_EQ(sample.BusMbS(), 2 * c.mibs) << c.ns.size();
        }
    }
}

// A thread whose clock saw no time has no rate of its own, so the sum of the threads' own
// rates is missing, not the others' alone; the run's rate over the slowest thread stands.
TEST(BandwidthRunner, TheOwnRatesSumIsMissingWhenAThreadHasNoTime)
{
    FakeServices timed, stopped;
    timed.StepPreciseClock(1000000);
    stopped.StepPreciseClock(0);
    BandwidthRunner runner({&timed, &stopped}, nullptr);
    const BandwidthSample sample = runner.Measure(Row("write-32"), 128 * 1024, 2, 1, 1000000);
    ASSERT_TRUE(sample.measured);
    // One pass, cut into eight slices with a clock reading (a 1 ms step) after each.
    EXPECT_DOUBLE_EQ(sample.KernelMbS(), 128 * 1024 / kMiB / 8e-3);
    ASSERT_EQ(sample.ownRateSums.size(), 1u);
    EXPECT_TRUE(std::isnan(sample.ownRateSums[0])) << sample.ownRateSums[0];
}

TEST(BandwidthRunner, GivesEachThreadItsOwnBlocksAndCountsAllOfThem)
{
    FakeServices first, second;
    first.StepPreciseClock(1000000);
    second.StepPreciseClock(1000000);
    BandwidthRunner runner({&first, &second}, nullptr);
    const BandwidthSample both = runner.Measure(Row("write-32"), 128 * 1024, 2, 1, 1000000);
    ASSERT_TRUE(both.measured);
    EXPECT_EQ(both.blockBytes, 64u * 1024);
    EXPECT_EQ(first.maps, 1);
    EXPECT_EQ(second.maps, 1);
    EXPECT_DOUBLE_EQ(both.kernelBytesPerPass, 128.0 * 1024);
    EXPECT_DOUBLE_EQ(both.busBytesPerPass, 2 * 128.0 * 1024);

    // One thread of the two: the other member maps nothing.
    const BandwidthSample one = runner.Measure(Row("write-32"), 64 * 1024, 1, 1, 1000000);
    EXPECT_EQ(one.threads, 1);
    EXPECT_EQ(first.maps, 1);  // its mapping serves again
    EXPECT_EQ(second.maps, 1);
}

// Each member maps once for what fits, again only for a larger set (giving the smaller one
// back), and gives its mapping back when the runner ends.
TEST(BandwidthRunner, KeepsEachMembersMappingForWhatFitsInIt)
{
    FakeServices services;
    services.StepPreciseClock(1000000);
    {
        BandwidthRunner runner({&services}, nullptr);
        runner.Measure(Row("copy-32"), 64 * 1024, 1, 1, 1000000);
        runner.Measure(Row("triad-32"), 48 * 1024, 1, 1, 1000000);  // three of 16 KB
        runner.Measure(Row("read-32"), 8 * 1024, 1, 1, 1000000);
        EXPECT_EQ(services.maps, 1);
        EXPECT_EQ(services.mapsHeld, 1);
        runner.Measure(Row("triad-32"), 3 * 4096 * 8, 1, 1, 1000000);  // larger: mapped anew
        EXPECT_EQ(services.maps, 2);
        EXPECT_EQ(services.mapsHeld, 1);
        // Blocks of 1000 bytes each start on a page of their own: 3 × 4096 bytes still fit.
        runner.Measure(Row("triad-32"), 3000, 1, 1, 1000000);
        EXPECT_EQ(services.maps, 2);
    }
    EXPECT_EQ(services.mapsHeld, 0);
    EXPECT_EQ(services.largestMapped, 3u * 4096 * 8);
}

// The second thread takes 4 ms a slice (32 ms a call of its one pass in eight); the first
// 1 ms a slice, its clock 20 ms ahead, so that it starts 10 ms before the second in the call
// that counts. The rate is both threads' bytes over the slow one's 32 ms, never over the
// 42 ms span nor the first thread's own time (the slow one is not listed first). The early
// one ends at 38 ms, before the slow one begins: no window in which both
// stream, so no rate for it. One warning counts the skewed rows (the clocks drift further
// apart, the later row the worse), another the runs without that window.
TEST(BandwidthRunner, CountsAllThreadsBytesOverTheSlowestThreadsOwnTime)
{
    FakeServices slow, late;
    slow.StepPreciseClock(4000000);
    late.StepPreciseClock(1000000, 20000000);
    BandwidthRunner runner({&late, &slow}, nullptr);
    const BandwidthSample sample = runner.Measure(Row("write-32"), 128 * 1024, 2, 1, 1000000);
    ASSERT_TRUE(sample.measured);
    EXPECT_EQ(sample.ns, std::vector<uint64_t>{32000000});
    EXPECT_EQ(sample.spanNs, std::vector<uint64_t>{72000000 - 30000000});
    EXPECT_EQ(sample.skewNs, std::vector<uint64_t>{10000000});
    EXPECT_DOUBLE_EQ(sample.KernelMbS(), 128 * 1024 / kMiB / 32e-3);
    // Each thread's own rate, summed: the early one's 8 ms counts for it alone.
    ASSERT_EQ(sample.ownRateSums.size(), 1u);
    EXPECT_DOUBLE_EQ(sample.ownRateSums[0], 64 * 1024 / kMiB / 32e-3 + 64 * 1024 / kMiB / 8e-3);
    ASSERT_EQ(sample.streamingRates.size(), 1u);
    EXPECT_TRUE(std::isnan(sample.streamingRates[0]));
    EXPECT_TRUE(std::isnan(sample.StreamingMbS()));

    BandwidthPlan plan;
    plan.kernels = {&Row("read-32"), &Row("write-32")};
    plan.sizesKB = {128};
    plan.threads = 2;
    plan.minimumNs = 1000000;
    const BandwidthSurvey survey = RunBandwidthSurvey(plan, runner, slow, nullptr);
    ASSERT_EQ(survey.warnings.size(), 2u);
    EXPECT_EQ(survey.warnings[0].find("the threads of the kernels started more than 5% of the "
                                      "slowest thread's time apart at 2 of 2 rows of several "
                                      "threads (the most at write-32 128 KB 2 threads: "),
              0u)
        << survey.warnings[0];
    EXPECT_EQ(survey.warnings[1], "in 2 of 2 runs of several threads some thread ended before another "
                                  "began (the first at read-32 128 KB 2 threads): no rate while all "
                                  "stream there");
}

// Three threads, each reading its clock once per sub-call: 1, 2 and 4 ms a sub-call. One
// pass of the slowest already lasts 20 ms, as a pass through main memory does, so each call
// is that one pass in eight slices of 8 KB. The starts are planted so that the run's calls
// lie at
//   fast   100 .. 108 ms (1 ms a slice)
//   middle 102 .. 118 ms (2 ms a slice)
//   slow   103 .. 135 ms (4 ms a slice)
// and every thread streams from 103 to 108 ms: the fast one's last five slices, the middle
// one's [102, 104] in half and [104, 108] whole (2.5), the slow one's [103, 107] whole and a
// quarter of [107, 111] (1.25). 8.75 slices of 8 KB over 5 ms, where the headline is three
// blocks of 64 KB over the slow thread's 32 ms.
TEST(BandwidthRunner, CountsTheBytesInsideTheWindowInWhichEveryThreadStreams)
{
    const uint64_t ms = 1000000;
    FakeServices fast, middle, slow;
    // Ten readings, one step each, up to the run's first: nine of the warm-up's one call
    // (one pass too) and the run's own start.
    fast.StepPreciseClock(1 * ms, (100 - 10 * 1) * ms);
    middle.StepPreciseClock(2 * ms, (102 - 10 * 2) * ms);
    slow.StepPreciseClock(4 * ms, (103 - 10 * 4) * ms);
    BandwidthRunner runner({&fast, &middle, &slow}, nullptr);
    const BandwidthSample sample = runner.Measure(Row("read-32"), 3 * 64 * 1024, 3, 1, 20 * ms);
    ASSERT_TRUE(sample.measured);
    EXPECT_EQ(sample.passes, std::vector<uint64_t>{1});
    EXPECT_EQ(fast.preciseReads, 18);
    EXPECT_EQ(sample.ns, std::vector<uint64_t>{32 * ms});
    EXPECT_EQ(sample.skewNs, std::vector<uint64_t>{3 * ms});
    EXPECT_DOUBLE_EQ(sample.KernelMbS(), 3 * 64 * 1024 / kMiB / 32e-3);
    ASSERT_EQ(sample.streamingRates.size(), 1u);
    // From the earliest start it would be 12.25 slices over 8 ms; all of them, 24 over 5 ms.
    EXPECT_DOUBLE_EQ(sample.StreamingMbS(), 8.75 * 8 * 1024 / kMiB / 5e-3);
}

// Sub-calls as {offset, bytes, passes}.
TEST(StreamingWindow, SplitsThePassesOrSlicesEachPassIntoWholeSteps)
{
    struct Case
    {
        uint64_t passes;
        size_t block;
        size_t step;
        unsigned subCalls;
        std::vector<std::vector<uint64_t>> plan;
    };
    const Case cases[] = {
        {8, 1024, 256, 8, {{0, 1024, 1}, {0, 1024, 1}, {0, 1024, 1}, {0, 1024, 1},
                           {0, 1024, 1}, {0, 1024, 1}, {0, 1024, 1}, {0, 1024, 1}}},
        {20, 1024, 256, 4, {{0, 1024, 5}, {0, 1024, 5}, {0, 1024, 5}, {0, 1024, 5}}},
        {9, 1024, 256, 4, {{0, 1024, 2}, {0, 1024, 2}, {0, 1024, 2}, {0, 1024, 3}}},
        {4294967295u, 64, 64, 2, {{0, 64, 2147483647u}, {0, 64, 2147483648u}}},
        // One pass in four slices; three slices of steps that do not divide evenly.
        {1, 1024, 256, 4, {{0, 256, 1}, {256, 256, 1}, {512, 256, 1}, {768, 256, 1}}},
        {1, 1280, 256, 3, {{0, 256, 1}, {256, 512, 1}, {768, 512, 1}}},
        // Two passes, two slices each; a block of fewer steps than slices.
        {2, 512, 256, 4, {{0, 256, 1}, {256, 256, 1}, {0, 256, 1}, {256, 256, 1}}},
        {1, 512, 256, 8, {{0, 256, 1}, {256, 256, 1}}},
        {0, 1024, 256, 8, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint64_t>> plan;
        for (const SubCall& sub : PlanSubCalls(c.passes, c.block, c.step, c.subCalls))
            plan.push_back({sub.offset, sub.bytes, sub.passes});
        EXPECT_EQ(plan, c.plan) << c.passes << " passes of " << c.block << " in " << c.subCalls;
    }
}

// Threads that never ran at once have no window, and no rate.
TEST(StreamingWindow, ThreadsOneAfterTheOtherHaveNone)
{
    const std::vector<SubCallTimes> apart = {{{0, 10, 20}, {1, 1}}, {{20, 30}, {1}}};
    EXPECT_EQ(StreamingWindowOf(apart).ns, 0u);
    EXPECT_TRUE(std::isnan(StreamingMiBs(StreamingWindowOf(apart), 1024)));
    const std::vector<SubCallTimes> overlapping = {{{0, 10, 20}, {1, 1}}, {{15, 30}, {3}}};
    const StreamingWindow window = StreamingWindowOf(overlapping);
    EXPECT_EQ(window.ns, 5u);
    EXPECT_DOUBLE_EQ(window.blockBytes, 0.5 + 1.0);  // half of one sub-call, a third of three bytes
}

TEST(BandwidthRunner, BlocksThatCannotBeHadMeasureNothing)
{
    FakeServices services;
    // Both blocks of the copy are refused, so there is nothing to run on.
    services.FailFirstMaps(2);
    BandwidthRunner runner({&services}, nullptr);
    const BandwidthSample sample = runner.Measure(Row("copy-32"), 64 * 1024, 1, 1, 1000);
    EXPECT_FALSE(sample.measured);
    EXPECT_TRUE(sample.ns.empty());
    // NaN keeps a missing measurement apart from a real rate of 0.
    EXPECT_TRUE(std::isnan(sample.KernelMbS()));
    // The clock is not touched until the blocks are there.
    EXPECT_EQ(services.preciseReads, 0);
    EXPECT_EQ(services.mapsHeld, 0);
}

TEST(BandwidthPlaces, HalfOfEachLevelThenMainMemoryWellBeyondTheLast)
{
    // 48, 1024 and 32768 KB are halved to stay inside each level; main memory takes four times the
    // last one, 131072 KB.
    const std::vector<BandwidthPlace> places =
        PlacesFromLevels({{48, 1.0}, {1024, 4.0}, {32768, 12.0}});
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].name, "L1");
    EXPECT_EQ(places[0].perThreadKB, 24u);
    EXPECT_EQ(places[2].name, "L3");
    EXPECT_EQ(places[2].perThreadKB, 16384u);
    EXPECT_EQ(places[3].name, "memory");
    EXPECT_EQ(places[3].perThreadKB, 4u * 32768);

    // With no levels to go by, main memory is the only place and its size falls back to the fixed
    // minimum.
    const std::vector<BandwidthPlace> none = PlacesFromLevels({});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].perThreadKB, kMemoryLeastKB);
}

// This machine's caches: 48 KB L1d and 1 MB L2 per core, one 32 MB L3 for all 15. The
// shared level is divided among its sharers, the private ones are not, and main memory holds
// four times the one L3 (not four times it per thread) or the floor of each thread.
TEST(BandwidthPlaces, FromTheModelTheSharedLevelIsDividedAmongTheThreadsSharingIt)
{
    MachineTopology m;
    for (int p = 0; p < 15; ++p) {
        m.processors.push_back(p);
        m.cores.push_back({0, {p}});
        m.caches.push_back({1, CacheKind::Data, 48 * 1024, {p}});
        m.caches.push_back({1, CacheKind::Instruction, 32 * 1024, {p}});
        m.caches.push_back({2, CacheKind::Unified, 1024 * 1024, {p}});
    }
    m.allowed = m.processors;
    m.caches.push_back({3, CacheKind::Unified, 32 * 1024 * 1024, m.processors});

    const std::vector<BandwidthPlace> places = PlacesFromModel(m, m.processors, 15);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].name, "L1");
    EXPECT_EQ(places[0].perThreadKB, 24u);
    EXPECT_EQ(places[1].perThreadKB, 512u);
    EXPECT_EQ(places[2].name, "L3");
    EXPECT_EQ(places[2].perThreadKB, 16384u / 15);
    EXPECT_EQ(places[3].name, "memory");
    for (int t : {1, 2, 4, 8, 15}) {
        const uint64_t all = uint64_t(MemoryPerThreadKB(m, m.processors, t)) * t;
        const uint64_t wanted = std::max<uint64_t>(4u * 32768, uint64_t(kMemoryLeastKB) * t);
        EXPECT_GE(all, wanted) << t << " threads";
        EXPECT_LT(all, wanted + t) << t << " threads";
    }
    EXPECT_EQ(PlacesFromModel(m, {}, 1)[2].perThreadKB, 16384u) << "one unpinned thread";

    m.caches.clear();
    EXPECT_TRUE(PlacesFromModel(m, m.processors, 15).empty()) << "no sizes: the latency pass's levels";
}

TEST(BandwidthPlaces, TheLatencyPassEndsLowerWhereItsBlockCannotBeHad)
{
    FakeServices services;
    services.FailFirstMaps(1);
    ShortLatencyPass(services, 64, 1000);
    // A refused request counts too: 64 KB fails, then half of it succeeds.
    EXPECT_EQ(services.maps, 2);
    EXPECT_EQ(services.largestMapped, 32u * 1024);
    EXPECT_EQ(services.mapsHeld, 0);
}

// Each sample moves 1000 passes of 1 MiB, so 2000000000 ns means 500 MB/s by the kernel's count
// and, with twice the bytes, 1000 on the bus.
BandwidthSample Sample(const char* kernel, int threads, uint64_t ns)
{
    BandwidthSample s;
    s.kernel = kernel;
    s.threads = threads;
    s.kernelBytesPerPass = 1024 * 1024;
    s.busBytesPerPass = 2 * 1024 * 1024;
    s.passes = {1000};
    s.ns = {ns};
    s.measured = true;
    return s;
}

TEST(BandwidthSurvey, ThePeakIsTheBestOfEachAccessNonTemporalIncluded)
{
    const std::vector<BandwidthSample> results = {
        Sample("read-64", 1, 2000000000), Sample("read-256", 2, 1000000000),
        Sample("write-256", 2, 1000000000), Sample("write-nt-256", 2, 500000000),
        Sample("triad-256", 2, 100000000),  // fastest of all, but no read, write or copy
    };
    const std::vector<BandwidthPeak> peaks = BestOfEachAccess(results);
    // There is one entry each for read, write and copy, in that order, whatever was measured.
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_EQ(peaks[0].access, "read");
    EXPECT_EQ(peaks[0].kernel, "read-256");
    EXPECT_EQ(peaks[0].threads, 2);
    EXPECT_DOUBLE_EQ(peaks[0].mbS, 1000.0);
    EXPECT_DOUBLE_EQ(peaks[0].busMbS, 2000.0);
    // 1000 MiB in half a second is 2000 MB/s, which beats the ordinary write's 1000.
    EXPECT_EQ(peaks[1].kernel, "write-nt-256");
    EXPECT_EQ(peaks[2].access, "copy");
    // No copy was among the samples, so its entry stays but names no kernel.
    EXPECT_TRUE(peaks[2].kernel.empty());
}

TEST(BandwidthSurvey, SizesAskedForAreMeasuredForEachKernelAtAllThreads)
{
    FakeServices first, second;
    BandwidthRunner runner({&first, &second}, nullptr);
    BandwidthPlan plan;
    plan.kernels = {&Row("read-32"), &Row("copy-128")};
    plan.sizesKB = {16, 64};
    plan.threads = 2;
    plan.minimumNs = 1000;
    std::vector<std::string> seen;
    size_t rowsBeforeTheFirst = 99;
    const BandwidthSurvey survey = RunBandwidthSurvey(
        plan, runner, first,
        [&](const BandwidthSample& s) { seen.push_back(s.kernel + "@" + std::to_string(s.workingSetBytes / 1024)); },
        [&](int rows) {
            EXPECT_TRUE(seen.empty());
            rowsBeforeTheFirst = static_cast<size_t>(rows);
        });
    EXPECT_EQ(rowsBeforeTheFirst, 4u);
    EXPECT_EQ(seen, (std::vector<std::string>{"read-32@16", "read-32@64", "copy-128@16", "copy-128@64"}));
    for (const BandwidthSample& s : survey.results) {
        EXPECT_TRUE(s.measured);
        EXPECT_EQ(s.threads, 2);
        EXPECT_TRUE(s.place.empty());
    }
    EXPECT_TRUE(survey.levels.empty());
    EXPECT_TRUE(survey.peaks.empty());
}

TEST(BandwidthSurvey, ThePeakMeasuresMainMemoryAtEachThreadCountForReadWriteAndCopyOnly)
{
    FakeServices first, second;
    BandwidthRunner runner({&first, &second}, nullptr);
    BandwidthPlan plan;
    plan.kernels = {&Row("read-32"), &Row("triad-32"), &Row("copy-32")};
    plan.sizesKB = {64};
    plan.threads = 2;
    plan.peak = true;
    plan.minimumNs = 1000;
    const BandwidthSurvey survey = RunBandwidthSurvey(plan, runner, first, nullptr);
    // Read and copy, each with one and with two threads; the triad is passed over.
    ASSERT_EQ(survey.results.size(), 4u);
    EXPECT_EQ(survey.results[1].kernel, "read-32");
    EXPECT_EQ(survey.results[1].threads, 2);
    // Unlike in the plain survey above, the size here is per thread, so the working set grows with
    // the thread count.
    EXPECT_EQ(survey.results[1].workingSetBytes, 128u * 1024);  // one thread's 64 KB each
    EXPECT_EQ(survey.results[1].place, "memory");
    EXPECT_EQ(survey.results[2].kernel, "copy-32");
    ASSERT_EQ(survey.peaks.size(), 3u);
    EXPECT_EQ(survey.peaks[1].access, "write");
    // The plan has no write kernel, so that entry is present but empty.
    EXPECT_TRUE(survey.peaks[1].kernel.empty());
}

// Two nodes of 8 processors, each node one last-level cache of 4-processor halves (or none).
MachineTopology TwoNodesOfEight(const std::vector<int>& allowed, bool caches)
{
    MachineTopology topology;
    for (int p = 0; p < 16; ++p)
        topology.processors.push_back(p);
    topology.allowed = allowed;
    for (int n = 0; n < 2; ++n) {
        TopologyNode node;
        node.number = n;
        for (int p = 8 * n; p < 8 * n + 8; ++p)
            node.processors.push_back(p);
        topology.nodes.push_back(node);
        for (int half = 0; caches && half < 2; ++half) {
            TopologyCache l3;
            l3.level = 3;
            l3.sizeBytes = 16u << 20;
            for (int p = 8 * n + 4 * half; p < 8 * n + 4 * half + 4; ++p)
                l3.processors.push_back(p);
            topology.caches.push_back(l3);
        }
    }
    return topology;
}

TEST(ScalingThreadCounts, BoundariesAreWhatTheFirstDomainsHoldOfTheAllowedSet)
{
    struct Case
    {
        std::vector<int> allowed;
        bool caches;
        std::vector<int> boundaries;
    };
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Case cases[] = {
        {all, true, {4, 8}},
        {all, false, {8}},
        // taskset -c 0-11: the first node is still whole, its allowed share is not 12 / 2.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false, {8}},
        // taskset -c 6-15: compact fills 6-7 first, then the second node.
        {{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, true, {2, 2}},
        {{}, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DomainBoundaries(TwoNodesOfEight(c.allowed, c.caches)), c.boundaries) << c.allowed.size();
}

TEST(ScalingThreadCounts, DoublingsTheDomainBoundariesAndAllAllowed)
{
    struct Case
    {
        int allowed;
        std::vector<int> domains;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {1, {}, {1}},
        {2, {}, {1, 2}},
        {15, {}, {1, 2, 4, 8, 15}},            // this machine: one L3 for all
        {16, {8}, {1, 2, 4, 8, 16}},           // a boundary that is a doubling adds nothing
        {24, {12}, {1, 2, 4, 8, 12, 16, 24}},  // two dies of 12
        {96, {6, 48}, {1, 2, 4, 6, 8, 16, 32, 48, 64, 96}},
        {128, {8, 64}, {1, 2, 4, 8, 16, 32, 64, 128}},
        {8, {0, -3, 9, 8}, {1, 2, 4, 8}},      // sizes outside 1..allowed are no boundary
        {0, {4}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScalingThreadCounts(c.allowed, c.domains), c.counts) << c.allowed;
    // The run grows gently: 128 processors take at most twice the rows of 16.
    EXPECT_LE(ScalingThreadCounts(128, {8, 64}).size(), 2 * ScalingThreadCounts(16, {8}).size());
}

TEST(BandwidthSurvey, ThePeakMeasuresAtTheScalingTablesThreadCounts)
{
    FakeServices members[5];
    std::vector<MeasurementServices*> services;
    for (FakeServices& member : members)
        services.push_back(&member);
    BandwidthRunner runner(services, nullptr);
    BandwidthPlan plan;
    plan.kernels = {&Row("read-32")};
    plan.sizesKB = {16};
    plan.threads = 5;
    plan.domainSizes = {3};
    plan.peak = true;
    plan.minimumNs = 1000;
    std::vector<int> threads;
    int rows = 0;
    RunBandwidthSurvey(
        plan, runner, members[0], [&](const BandwidthSample& s) { threads.push_back(s.threads); },
        [&](int planned) { rows = planned; });
    EXPECT_EQ(threads, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rows, 5);  // told before the first measurement, as many as were made
    plan.domainSizes.clear();
    threads.clear();
    RunBandwidthSurvey(plan, runner, members[0],
                       [&](const BandwidthSample& s) { threads.push_back(s.threads); });
    EXPECT_EQ(threads, (std::vector<int>{1, 2, 4, 5}));
}

// The scan's copy curve with a table kernel: one pass a repeat over whole steps of the kernel,
// counted as the bytes that kernel moves.
TEST(ScanWithKernel, CountsTheKernelsBytesOverWholeSteps)
{
    FakeServices services;
    services.StepPreciseClock(25000000).WithRoom({uint64_t(1) << 40, uint64_t(1) << 40});
    // This request yields two points, 1 KB and 2 KB.
    ScanRequest request = {1, 2, 1, 1};
    request.kernel = &Row("mix-2:1-128");  // a step of three lines: 1024 bytes hold 960
    const ScanReport report = RunScan(request, services, nullptr);
    EXPECT_EQ(report.kernel, "mix-2:1-128");
    ASSERT_EQ(report.points.size(), 2u);
    EXPECT_DOUBLE_EQ(report.points[0].kernelBytesPerRepeat, 960.0);  // 2/3 read + 1/3 written
    // 2048 bytes hold ten steps of 192, that is 1920; the remaining 128 are neither touched nor
    // counted.
    EXPECT_DOUBLE_EQ(report.points[1].kernelBytesPerRepeat, 1920.0);
    EXPECT_DOUBLE_EQ(report.points[0].CopyMedian(), 960.0 / kMiB / 0.025);

    // Without a table kernel the scan reports no kernel bytes at all.
    request.kernel = nullptr;
    EXPECT_EQ(RunScan(request, services, nullptr).points[0].kernelBytesPerRepeat, 0.0);
}

}  // namespace
