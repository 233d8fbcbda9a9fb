// The runner over the real engine with scripted clocks: records gather every run from the
// stages' figures, and a short run ends the repeating.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/runs/TestRunner.h"
#include "engine/program/Rate.h"
#include "tests/support/FakeServices.h"

namespace {

// The millisecond clock steps 7 ms per reading (from 1000), the precise clock 1.5 ms, so
// every measurement lasts 7 ms on the one and 1500 us on the other. Allocation number
// failAt (counting from 0, across runs) fails.
void Script(FakeServices& services, int failAt = -1, bool hasMmx = true)
{
    services.StepClock(7, 1000).StepPreciseClock(1500000).FailAllocation(failAt).WithMmx(hasMmx);
}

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

TEST(RunnerTest, GathersEveryRunOfTheCacheTest)
{
    NullSink sink;
    FakeServices services;
    Script(services);
    const TestReport report = RunTest(Options(CliCommand::Cache, 3), sink, nullptr, {&services}, nullptr);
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
        FakeServices services;
        Script(services);
        const TestReport report = RunTest(options, sink, nullptr, {&services}, nullptr);
        ASSERT_TRUE(report.complete) << report.test;
        const MeasurementPlan plan = PlanFor(options, true);
        ASSERT_EQ(static_cast<int>(report.measurements.size()), plan.count);
        EXPECT_EQ(sink.lines, plan.ProgressLines()) << report.test;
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
    FakeServices withoutMmx;
    Script(withoutMmx, -1, false);
    EXPECT_EQ(RunTest(options, sink, nullptr, {&withoutMmx}, nullptr).measurements.size(), 3u);
    options.mmx = false;
    FakeServices withMmx;
    Script(withMmx, -1, true);
    EXPECT_EQ(RunTest(options, sink, nullptr, {&withMmx}, nullptr).measurements.size(), 3u);
}

TEST(RunnerTest, AShortRunEndsTheRepeatingAndKeepsWhatEveryRunMeasured)
{
    CliOptions options = Options(CliCommand::Sweep, 5);
    options.startMB = 1;
    options.endMB = 3;
    options.stepMB = 1;
    NullSink sink;
    // The sweep allocates one block per size: number 4 is the second run's second size.
    FakeServices services;
    Script(services, 4);
    const TestReport report = RunTest(options, sink, nullptr, {&services}, nullptr);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.runs, 2);
    ASSERT_EQ(report.measurements.size(), 1u);
    EXPECT_EQ(report.measurements[0].rates.size(), 2u);
    EXPECT_EQ(report.measurements[0].caption, "1 MB, 7 ms");
}

}  // namespace
