// The runner over the real engine with scripted clocks: readings pair up per measurement,
// records gather every run, and a short run ends the repeating.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/ClockRecorder.h"
#include "cli/TestRunner.h"
#include "engine/Rate.h"

namespace {

// The millisecond clock steps 7 ms per reading, the precise clock 1.5 ms, so every
// measurement lasts 7 ms on the one and 1500 us on the other. Allocation number failAt
// (counting from 0, across runs) fails.
struct ScriptedServices
{
    static uint32_t ms;
    static uint64_t ns;
    static int allocations;
    static int failAt;
    static bool mmx;
    static std::vector<char> order;  // 'm' and 'p' as the two clocks are read

    static uint32_t ReadMs() { order.push_back('m'); return ms += 7; }
    static uint64_t ReadNs() { order.push_back('p'); return ns += 1500000; }
    static void* Allocate(size_t size)
    {
        return allocations++ == failAt ? nullptr : std::malloc(size ? size : 1);
    }
    static void Release(void* block) { std::free(block); }
    static bool HasMmx() { return mmx; }

    static MeasurementServices Services(int failAllocation = -1, bool hasMmx = true)
    {
        ms = 1000;
        ns = 0;
        allocations = 0;
        failAt = failAllocation;
        mmx = hasMmx;
        order.clear();
        return {ReadMs, Allocate, Release, HasMmx};
    }
};
uint32_t ScriptedServices::ms;
uint64_t ScriptedServices::ns;
int ScriptedServices::allocations;
int ScriptedServices::failAt;
bool ScriptedServices::mmx;
std::vector<char> ScriptedServices::order;

class NullSink : public ProgressSink
{
public:
    void WriteAt(int, int, const char*) override { ++lines; }
    int lines = 0;
};

CliOptions Options(CliCommand command, int repeat = 1)
{
    CliOptions options;
    options.command = command;
    options.repeat = repeat;
    return options;
}

TEST(ClockRecorderTest, PairsTheReadingsAroundEachKernel)
{
    const MeasurementServices base = ScriptedServices::Services();
    ClockRecorder recorder(base, ScriptedServices::ReadNs);
    const MeasurementServices& services = recorder.Services();
    EXPECT_EQ(services.allocate, base.allocate);
    EXPECT_EQ(services.release, base.release);
    EXPECT_EQ(services.hasMmx, base.hasMmx);

    EXPECT_EQ(services.readClockMs(), 1007u);
    EXPECT_EQ(services.readClockMs(), 1014u);
    EXPECT_EQ(services.readClockMs(), 1021u);
    // At a start the precise clock is read last, at an end first: nearest to the kernel.
    EXPECT_EQ(ScriptedServices::order, (std::vector<char>{'m', 'p', 'p', 'm', 'm', 'p'}));
    ASSERT_EQ(recorder.ReadingCount(), 3);
    const std::vector<TimedInterval> intervals = recorder.Intervals();
    ASSERT_EQ(intervals.size(), 1u);  // the third reading has no partner yet
    EXPECT_EQ(intervals[0].elapsedMs, 7u);
    EXPECT_EQ(intervals[0].elapsedNs, 1500000u);
}

TEST(ClockRecorderTest, KeepsAFixedNumberOfReadings)
{
    ClockRecorder recorder(ScriptedServices::Services(), ScriptedServices::ReadNs);
    for (int i = 0; i < ClockRecorder::kCapacity + 3; ++i)
        recorder.Services().readClockMs();
    EXPECT_EQ(recorder.ReadingCount(), ClockRecorder::kCapacity);
    EXPECT_TRUE(recorder.Overflowed());
}

TEST(RunnerTest, GathersEveryRunOfTheCacheTest)
{
    NullSink sink;
    const TestReport report = RunTest(Options(CliCommand::Cache, 3), sink, nullptr,
                                      ScriptedServices::Services(), ScriptedServices::ReadNs);
    EXPECT_EQ(report.test, "cache");
    EXPECT_EQ(report.runs, 3);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(sink.lines, 3 * 6);
    ASSERT_EQ(report.measurements.size(), 3u);
    const double megabytes[] = {312.5, 250, 400};
    const char* const rateTexts[] = {u8"L1 Átvitel: 44642.855469MB/s", u8"L2 Átvitel: 35714.285156MB/s",
                                     u8"Közpmem Átvitel: 57142.855469MB/s"};
    for (int i = 0; i < 3; ++i) {
        const MeasurementRecord& record = report.measurements[i];
        EXPECT_EQ(record.megabytes, megabytes[i]);
        EXPECT_EQ(record.rateText, rateTexts[i]);
        EXPECT_EQ(record.rates, std::vector<float>(3, static_cast<float>(megabytes[i] * 1000 / 7)));
        EXPECT_EQ(record.elapsedMs, std::vector<uint32_t>(3, 7u));
        EXPECT_EQ(record.elapsedUs, std::vector<double>(3, 1500.0));
        EXPECT_EQ(record.PreciseRates(), std::vector<double>(3, megabytes[i] / 0.0015));
    }
    EXPECT_EQ(report.measurements[0].caption, u8"Idő: 7ms, 10000 teszt");
}

// The runner's megabytes with the recorded milliseconds must give the engine's own rates:
// otherwise its precise rates would not be rates of the same measurement.
TEST(RunnerTest, MegabytesAgreeWithTheEngineForEveryTest)
{
    CliOptions sweep = Options(CliCommand::Sweep);
    sweep.startMB = 1;
    sweep.endMB = 3;
    sweep.stepMB = 1;
    CliOptions cache = Options(CliCommand::Cache);
    cache.l1KB = 127;
    cache.l2KB = 1023;
    CliOptions width = Options(CliCommand::Width);
    width.mmx = true;
    for (const CliOptions& options : {sweep, cache, width}) {
        NullSink sink;
        const TestReport report = RunTest(options, sink, nullptr, ScriptedServices::Services(),
                                          ScriptedServices::ReadNs);
        ASSERT_TRUE(report.complete) << report.test;
        ASSERT_EQ(static_cast<int>(report.measurements.size()), ExpectedMeasurements(options, true));
        EXPECT_EQ(sink.lines, ExpectedProgressLines(options, true)) << report.test;
        for (const MeasurementRecord& record : report.measurements)
            EXPECT_EQ(record.rates.at(0),
                      static_cast<float>(ComputeRate(record.megabytes, record.elapsedMs.at(0))))
                << record.caption;
    }
}

TEST(RunnerTest, WidthTestLeavesOutMmxWhenNotAskedOrNotThere)
{
    NullSink sink;
    CliOptions options = Options(CliCommand::Width);
    options.mmx = true;
    EXPECT_EQ(RunTest(options, sink, nullptr, ScriptedServices::Services(-1, false),
                      ScriptedServices::ReadNs).measurements.size(), 3u);
    options.mmx = false;
    EXPECT_EQ(RunTest(options, sink, nullptr, ScriptedServices::Services(-1, true),
                      ScriptedServices::ReadNs).measurements.size(), 3u);
}

TEST(RunnerTest, AShortRunEndsTheRepeatingAndKeepsWhatEveryRunMeasured)
{
    CliOptions options = Options(CliCommand::Sweep, 5);
    options.startMB = 1;
    options.endMB = 3;
    options.stepMB = 1;
    NullSink sink;
    // The sweep allocates one block per size: number 4 is the second run's second size.
    const TestReport report = RunTest(options, sink, nullptr, ScriptedServices::Services(4),
                                      ScriptedServices::ReadNs);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.runs, 2);
    ASSERT_EQ(report.measurements.size(), 1u);
    EXPECT_EQ(report.measurements[0].rates.size(), 2u);
    EXPECT_EQ(report.measurements[0].caption, "1 MB, 7 ms");
}

}  // namespace
