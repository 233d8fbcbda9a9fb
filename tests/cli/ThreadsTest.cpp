// Measuring in several threads: the progress held back while threads measure, and the runner
// over the real engine with scripted clocks per thread: aggregates from the stages' figures,
// written by the test's own formatter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "cli/runs/MemoryNeeds.h"
#include "cli/threads/LatencyPlacement.h"
#include "cli/runs/RunChecks.h"
#include "cli/runs/TestRunner.h"
#include "cli/text/Cp1250.h"
#include "cli/threads/QueuedProgress.h"
#include "engine/program/CacheFormatter.h"
#include "engine/program/CacheMeasurement.h"
#include "engine/program/Rate.h"
#include "tests/support/FakeServices.h"
#include "tests/support/RecordingSink.h"

namespace {

TEST(QueuedProgressTest, HoldsTheLinesBackUntilFlushed)
{
    RecordingSink target;
    QueuedProgress queued(target);
    queued.WriteAt(10, 25, "first");
    queued.WriteAt(10, 50, "second");
    EXPECT_TRUE(target.lines.empty());
    queued.Flush();
    EXPECT_EQ(target.lines,
              (std::vector<RecordingSink::Line>{{10, 25, "first"}, {10, 50, "second"}}));
    queued.Flush();
    EXPECT_EQ(target.lines.size(), 2u);
}

// Two threads whose clocks run apart: the first reads 1007, 1014, ... ms and 1.5, 3.0, ... ms
// precisely; the second 1008, 1015, ... and 2.25, 4.25, 6.25, ...: each measurement lasts
// 7 ms in both, 1.5 ms and 2 ms precisely, and spans 8 ms, and 2.75 ms + 0.5 ms for every
// reading before it, as the second clock runs ahead: its start lies that span less 2 ms late.
struct TwoThreads
{
    FakeServices first;
    FakeServices second;
    std::mutex mutex;
    std::vector<int> pinned;

    TwoThreads()
    {
        first.StepClock(7, 1000).StepPreciseClock(1500000, 0).WithMmx(true);
        second.StepClock(7, 1001).StepPreciseClock(2000000, 250000).WithMmx(true);
    }
    std::vector<MeasurementServices*> Services() { return {&first, &second}; }
    // Pins every thread but the second.
    ThreadPinning Pin()
    {
        return [this](int index) {
            std::lock_guard<std::mutex> lock(mutex);
            pinned.push_back(index);
            return index != 1;
        };
    }
};

CliOptions CacheOptions(int repeat)
{
    CliOptions options;
    options.command = CliCommand::Cache;
    options.repeat = repeat;
    options.threads = 2;
    return options;
}

TEST(ThreadedRunnerTest, RecordsHoldTheAggregateAndEachThreadsOwnRates)
{
    TwoThreads two;
    RecordingSink sink;
    const TestReport report = RunTest(CacheOptions(2), sink, nullptr, two.Services(), two.Pin());
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.runs, 2);
    EXPECT_EQ(report.threads, 2);
    ASSERT_FALSE(report.parameters.members.empty());
    EXPECT_EQ(report.parameters.members.back().first, "threads");
    EXPECT_EQ(report.parameters.members.back().second.whole, 2);
    // The first thread's progress lines, each once, in its order: those of the test in one
    // thread, run after run.
    RecordingSink alone;
    FakeServices one;
    TableStorage storage;
    ResultTable table(storage.entries, storage.count);
    RunCacheTest(table, 16, 128, alone, one);
    std::vector<RecordingSink::Line> twice = alone.lines;
    twice.insert(twice.end(), alone.lines.begin(), alone.lines.end());
    EXPECT_EQ(sink.lines, twice);

    std::sort(two.pinned.begin(), two.pinned.end());
    EXPECT_EQ(two.pinned, (std::vector<int>{0, 1}));  // each thread once, for every run
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].rfind("thread 2 could not be pinned to a processor", 0), 0u);

    const double megabytes[] = {312.5, 250, 400};
    ASSERT_EQ(report.measurements.size(), 3u);
    ASSERT_EQ(report.lastTable.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const MeasurementRecord& record = report.measurements[i];
        SCOPED_TRACE(record.caption);
        EXPECT_EQ(record.megabytes, 2 * megabytes[i]);  // all bytes of both threads
        // The total is all bytes over the slowest thread's own interval (the second's, 2 ms
        // precisely), the span and the skew beside it.
        EXPECT_EQ(record.elapsedMs, std::vector<uint32_t>(2, 7u));
        EXPECT_EQ(record.elapsedUs, std::vector<double>(2, 2000.0));
        EXPECT_EQ(record.rates, std::vector<float>(2, static_cast<float>(ComputeRate(2 * megabytes[i], 7))));
        EXPECT_DOUBLE_EQ(record.PreciseRates()[1], 2 * megabytes[i] / 0.002);
        // The clocks go on from run to run: six readings a run.
        const double spanUs[] = {2750.0 + 500 * 2 * i, 2750.0 + 500 * (6 + 2 * i)};
        EXPECT_EQ(record.spanUs, std::vector<double>(spanUs, spanUs + 2));
        EXPECT_EQ(record.startSkewUs, (std::vector<double>{spanUs[0] - 2000, spanUs[1] - 2000}));
        ASSERT_EQ(record.threadRates.size(), 2u);
        EXPECT_EQ(record.threadRates[0], std::vector<float>(2, static_cast<float>(ComputeRate(megabytes[i], 7))));
        EXPECT_EQ(record.threadRates[1], record.threadRates[0]);
        EXPECT_EQ(record.ThreadPreciseRates(0), std::vector<double>(2, megabytes[i] / 0.0015));
        EXPECT_EQ(record.ThreadPreciseRates(1), std::vector<double>(2, megabytes[i] / 0.002));
        EXPECT_EQ(report.lastTable[i].m_fRate, record.rates.back());
    }
    // The texts are the test's own, written for the slowest thread's interval and the rate
    // of all megabytes.
    for (int i = 0; i < 3; ++i) {
        CResultEntry entry;
        const StageData stage = {i, 0, PlanCacheTest(16, 128).stages[i]};
        CacheFormatter::WriteEntry(entry, stage, 7, ComputeRate(2 * megabytes[i], 7));
        EXPECT_EQ(report.measurements[i].caption, Cp1250ToUtf8(entry.m_szCaption));
        EXPECT_EQ(report.measurements[i].rateText, Cp1250ToUtf8(entry.m_szRate));
        EXPECT_STREQ(report.lastTable[i].m_szRate, entry.m_szRate);
    }
}

// Four threads: the first takes 4 ms for every stage, on both clocks; the others 1 ms each,
// their clocks 10 ms ahead, so that in the L1 stage they start 7 ms after the first (and
// end 8 ms after its start). The total is the four threads' bytes over the first one's
// 4 ms, never over the 8 ms span, and a warning says that the starts lay apart.
TEST(ThreadedRunnerTest, TheTotalCountsTheSlowestThreadsOwnIntervalAndTheSkewIsWarnedOf)
{
    FakeServices slow;
    slow.StepClock(4, 1000).StepPreciseClock(4000000, 0).WithMmx(true);
    FakeServices late[3];
    std::vector<MeasurementServices*> services = {&slow};
    for (FakeServices& member : late) {
        member.StepClock(1, 1010).StepPreciseClock(1000000, 10000000).WithMmx(true);
        services.push_back(&member);
    }
    CliOptions options = CacheOptions(1);
    options.threads = 4;
    RecordingSink sink;
    const TestReport report = RunTest(options, sink, nullptr, services, nullptr);
    ASSERT_EQ(report.measurements.size(), 3u);

    const MeasurementRecord& l1 = report.measurements[0];
    const double megabytes = 4 * 312.5;
    EXPECT_EQ(l1.megabytes, megabytes);
    EXPECT_EQ(l1.elapsedUs, std::vector<double>{4000.0});
    EXPECT_EQ(l1.elapsedMs, std::vector<uint32_t>{4u});
    EXPECT_DOUBLE_EQ(l1.PreciseRates()[0], megabytes / 0.004);
    EXPECT_EQ(l1.rates[0], static_cast<float>(ComputeRate(megabytes, 4)));
    EXPECT_EQ(l1.spanUs, std::vector<double>{12000.0 - 4000.0});
    EXPECT_EQ(l1.startSkewUs, std::vector<double>{7000.0});

    std::vector<std::string> aboutTheThreads;
    for (const std::string& warning : MeasuredFigureWarnings(report, 0, 0))
        if (warning.find("the L1 stage") != std::string::npos &&
            warning.find("thread") != std::string::npos)
            aboutTheThreads.push_back(warning);
    EXPECT_EQ(aboutTheThreads,
              (std::vector<std::string>{
                  "the L1 stage's 4 threads started up to 7.000 ms apart, 175% of the slowest "
                  "thread's 4.000 ms (above 5%): its total counts them as running at once, "
                  "which they did not throughout",
                  "thread 1 took 4.000 ms for the L1 stage, 300% longer than the other threads' "
                  "median of 1.000 ms"}));
}

// A thread whose blocks cannot be had stops; the other is not kept waiting for it, and the
// report keeps what both measured.
TEST(ThreadedRunnerTest, AThreadWithoutBlocksEndsTheRunWithoutStallingTheOthers)
{
    TwoThreads two;
    two.second.FailAllocation(2);  // the L2 stage's first block
    RecordingSink sink;
    const TestReport report = RunTest(CacheOptions(3), sink, nullptr, two.Services(), nullptr);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.runs, 1);
    ASSERT_EQ(report.measurements.size(), 1u);
    ASSERT_EQ(report.lastTable.size(), 1u);
    EXPECT_EQ(two.first.clockReads, 6);  // the first thread measured all three stages
    EXPECT_EQ(two.second.clockReads, 2);
    EXPECT_EQ(two.first.Outstanding(), 0);
    EXPECT_EQ(two.second.Outstanding(), 0);
    EXPECT_TRUE(report.warnings.empty());
}

}  // namespace

// Several threads' blocks are checked against the room before anything is measured; one
// thread's are tried as before, and the room the system does not tell refuses nothing.
TEST(MemoryRefusalTest, RefusesWhatTheThreadsCannotHoldTogether)
{
    const uint64_t mib = 1u << 20;
    CliOptions sweep;
    sweep.command = CliCommand::Sweep;
    sweep.startMB = 16;
    sweep.endMB = 64;
    sweep.stepMB = 16;
    CliOptions cache;
    cache.command = CliCommand::Cache;
    cache.l1KB = 16;
    cache.l2KB = 128;
    CliOptions width;
    width.command = CliCommand::Width;
    CliOptions latency;
    latency.command = CliCommand::Latency;
    EXPECT_EQ(ThreadBytesAtOnce(sweep), 64 * mib) << "the largest fill";
    EXPECT_EQ(ThreadBytesAtOnce(cache), 4 * mib) << "the main-memory stage's two blocks of 2 MB";
    EXPECT_EQ(ThreadBytesAtOnce(width), 4 * mib) << "two blocks of 2 MB";
    struct Case
    {
        const char* what;
        CliOptions options;
        int threads;
        MemoryRoom room;
        std::string refusal;
    };
    const Case cases[] = {
        {"fits in half", sweep, 8, {1024 * mib, 0}, ""},
        {"beyond half of the memory", sweep, 9, {1024 * mib, 0},
         "sweep: 9 threads hold 576 MB at once (64 MB each), more than half of the memory available "
         "(512 MB): fewer threads or smaller sizes"},
        {"beyond half of the address space", cache, 60, {64ull << 30, 256 * mib},
         "cache: 60 threads hold 240 MB at once (4 MB each), more than half of the free address space "
         "(128 MB): fewer threads or smaller sizes"},
        {"width counts its two blocks", width, 3, {16 * mib, 0},
         "width: 3 threads hold 12 MB at once (4 MB each), more than half of the memory available "
         "(8 MB): fewer threads or smaller sizes"},
        {"one thread is tried as before", sweep, 1, {16 * mib, 0}, ""},
        {"no room told", sweep, 60, {0, 0}, ""},
        {"another command", latency, 60, {16 * mib, 16 * mib}, ""},
    };
    for (const Case& c : cases) {
        CliOptions options = c.options;
        options.threads = c.threads;
        EXPECT_EQ(MemoryRefusal(options, c.room), c.refusal) << c.what;
    }
}

// Processors of their own for latency, loaded and c2c, on four processors with two L3s of two.
TEST(LatencyPlacementTest, DistinctProcessorsInThePlacementsOrder)
{
    MachineTopology m;
    m.processors = {0, 1, 2, 3};
    m.allowed = m.processors;
    m.cores = {{0, {0}}, {0, {1}}, {0, {2}}, {0, {3}}};
    m.caches = {{3, CacheKind::Unified, 8u << 20, {0, 1}}, {3, CacheKind::Unified, 8u << 20, {2, 3}}};
    Placement spread;
    spread.policy = Placement::Policy::Spread;
    Placement list;
    list.policy = Placement::Policy::List;
    list.processors = {3, 1};

    std::vector<int> placed;
    EXPECT_EQ(PlaceDistinct(spread, m, 3, placed), "");
    EXPECT_EQ(placed, (std::vector<int>{0, 2, 1})) << "over the two L3s in turn";
    EXPECT_EQ(PlaceDistinct(spread, m, 5, placed),
              "--placement: 5 threads need a processor each; this machine allows 4");
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(PlaceDistinct(list, m, 2, placed), "");
    EXPECT_EQ(placed, (std::vector<int>{3, 1}));
    EXPECT_NE(PlaceDistinct(list, m, 3, placed), "") << "more threads than the list names";

    EXPECT_EQ(C2cProcessors({}, Placement(), m, placed), "");
    EXPECT_TRUE(placed.empty()) << "every allowed processor in order";
    EXPECT_EQ(C2cProcessors({1, 2}, Placement(), m, placed), "");
    EXPECT_EQ(placed, (std::vector<int>{1, 2}));
    EXPECT_EQ(C2cProcessors({}, spread, m, placed), "");
    EXPECT_EQ(placed, (std::vector<int>{0, 2, 1, 3})) << "all of them, in the placement's order";
    EXPECT_EQ(C2cProcessors({}, list, m, placed), "");
    EXPECT_EQ(placed, (std::vector<int>{3, 1}));
    EXPECT_EQ(C2cProcessors({1, 2}, list, m, placed),
              "c2c: --processors and --placement both name the processors: give one of them");
}
