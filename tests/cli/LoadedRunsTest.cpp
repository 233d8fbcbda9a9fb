// loaded --repeat: the runs measured one after the other on fake clocks, merged step by step
// into medians, and each run's value with the runs' spread in every format.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "cli/loaded/LoadedFormats.h"
#include "cli/loaded/LoadedRuns.h"
#include "report/JsonWriter.h"
#include "report/ResultJson.h"
#include "tests/cli/FakeLatencyThreads.h"

namespace {

SampleSpread Spread(double median, double p10, double p90)
{
    SampleSpread spread;
    spread.median = median;
    spread.p10 = p10;
    spread.p90 = p90;
    spread.count = 201;
    return spread;
}

// A run with no load at 'idleNs' and one step at 'loadedNs', 'mibs' MiB/s.
LoadedLatency LoadedRun(double idleNs, double loadedNs, double mibs, std::vector<std::string> warnings = {})
{
    LoadedLatency loaded;
    loaded.measured = true;
    loaded.kernel = "read";
    loaded.chaseProcessor = 0;
    loaded.loadProcessors = {1};
    loaded.chaseBytes = 128u << 20;
    loaded.idle.loaded = false;
    loaded.idle.smallNs = Spread(idleNs, idleNs - 1, idleNs + 1);
    LoadedStep step;
    step.delayNs = 0;
    step.bandwidthMiBs = mibs;
    step.smallNs = Spread(loadedNs, loadedNs - 10, loadedNs + 10);
    loaded.steps.push_back(step);
    loaded.warnings = std::move(warnings);
    return loaded;
}

TEST(LoadedRunsTest, EachStepIsTheMedianOfItsRunsNotTheFirstRun)
{
    // The first run is the slowest: a merge that kept it would report 130 and 300.
    const LoadedRuns runs = MergeLoadedRuns({LoadedRun(130, 300, 5000, {"busy"}), LoadedRun(100, 200, 7000, {"busy"}),
                                             LoadedRun(110, 250, 6000)});
    ASSERT_EQ(runs.runs, 3);
    EXPECT_DOUBLE_EQ(runs.merged.idle.smallNs.median, 110);
    EXPECT_DOUBLE_EQ(runs.merged.steps[0].smallNs.median, 250);
    EXPECT_DOUBLE_EQ(runs.merged.steps[0].smallNs.p10, 240);  // the runs' within-run p10s: median
    EXPECT_DOUBLE_EQ(runs.merged.steps[0].bandwidthMiBs, 6000);
    EXPECT_EQ(runs.latencyNs[1], (RunValues{300, 200, 250}));  // in run order
    EXPECT_EQ(runs.merged.warnings, std::vector<std::string>{"busy"});

    // The runs' p10 and p90 by linear interpolation: 200 + 0.2 x 50, 250 + 0.8 x 50.
    const std::string json = RenderResultJson(LoadedResult(runs));
    EXPECT_NE(json.find("\"runs\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"latency_ns\": 250.000"), std::string::npos) << json;
    EXPECT_NE(json.find("\"latency_ns_runs\": [300.000, 200.000, 250.000], \"latency_ns_runs_p10\": 210.000, "
                        "\"latency_ns_runs_p90\": 290.000"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"bandwidth_mb_s_runs\": [5000.000, 7000.000, 6000.000]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"idle_latency_ns_runs\": [130.000, 100.000, 110.000]"), std::string::npos) << json;

    const std::string csv = RenderLoadedCsv(runs);
    EXPECT_NE(csv.find(",latency_ns_runs_p10,latency_ns_runs_p90,latency_ns_1,latency_ns_2,latency_ns_3\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",210.000,290.000,300.000,200.000,250.000\n"), std::string::npos) << csv;
    const std::string text = RenderLoadedText(runs);
    EXPECT_NE(text.find("3 runs, their medians"), std::string::npos) << text;
    EXPECT_NE(text.find("210.0 .. 290.0"), std::string::npos) << text;
}

TEST(LoadedRunsTest, TheResultHoldsEachLoadedStepsRunsNotTheNoLoadOnes)
{
    // A record that took the run lists from the no-load step would hold 130, 100, 110.
    const ResultRecord record = LoadedResult(MergeLoadedRuns({LoadedRun(130, 300, 5000), LoadedRun(100, 200, 7000)}));
    EXPECT_EQ(WriteJsonValue(record.parameters), "{\"kernel\": \"read\", \"load_threads\": 1, \"pages\": \"small\"}");
    ASSERT_EQ(record.figures.size(), 2u);
    EXPECT_EQ(record.figures[0].Key(), "latency{delay_ns=0}");
    EXPECT_EQ(record.figures[0].runs, (RunValues{300, 200}));
    EXPECT_EQ(record.figures[0].better, Better::Lower);
    EXPECT_EQ(record.figures[1].Key(), "load_rate{delay_ns=0}");
    EXPECT_EQ(record.figures[1].runs, (RunValues{5000, 7000}));
    EXPECT_EQ(record.figures[1].unit, FigureUnit::MibPerSecond);

    // A run whose load moved nothing has no rate: compare and report refuse a rate of 0.
    const ResultRecord idleLoad = LoadedResult(MergeLoadedRuns({LoadedRun(130, 300, 0), LoadedRun(100, 200, 7000)}));
    ASSERT_EQ(idleLoad.figures.size(), 2u);
    EXPECT_TRUE(std::isnan(idleLoad.figures[1].runs[0]));
    EXPECT_EQ(idleLoad.figures[1].runs[1], 7000);
}

TEST(LoadedRunsTest, RunsMeasureOneAfterTheOtherOnTheChasersClock)
{
    FakeLatencyThreads team({0, 1});
    LatencyThreads& threads = team.threads;
    std::vector<std::unique_ptr<FakeServices>>& fakes = team.fakes;
    LoadedRequest request;
    request.kernel = WidestReadKernel(ReadProcessorFeatures());
    ASSERT_NE(request.kernel, nullptr);
    request.loadThreads = 1;
    request.delaysNs = {0};
    request.chaseBytes = 256u << 10;
    request.loadBytes = 128u << 10;
    request.rounds = 5;
    request.roundNs = 5e3;

    // Each run's chase rounds last another step of the chaser's clock; steps far beyond
    // roundNs make every round one turn of the kernel, so that the time per load is
    // proportional to the step.
    const uint64_t steps[] = {30000000, 10000000, 20000000};
    int started = 0;
    LoadedLatency failed;
    const LoadedRuns runs = RepeatLoadedLatency(request, 3, threads, [&](int run, int count) {
        EXPECT_EQ(run, started++);
        EXPECT_EQ(count, 3);
        fakes[0]->StepPreciseClock(steps[run]);
    }, failed);
    ASSERT_EQ(runs.runs, 3) << failed.refusal;
    ASSERT_EQ(runs.latencyNs.size(), 2u);
    for (const RunValues& step : runs.latencyNs) {
        ASSERT_EQ(step.size(), 3u);
        EXPECT_DOUBLE_EQ(step[0] / step[1], 3.0);
        EXPECT_DOUBLE_EQ(step[2] / step[1], 2.0);
    }
    EXPECT_DOUBLE_EQ(runs.merged.steps[0].smallNs.median, runs.latencyNs[1][2]);
    for (const auto& fake : fakes)
        EXPECT_EQ(fake->mapsHeld, 0);
}

TEST(LoadedRunsTest, ARunThatMeasuresNothingEndsTheRepeating)
{
    LatencyThreads threads;
    threads.allowed = {0};  // no processor beside the chase
    LoadedRequest request;
    request.kernel = WidestReadKernel(ReadProcessorFeatures());
    int started = 0;
    LoadedLatency failed;
    const LoadedRuns runs = RepeatLoadedLatency(request, 3, threads, [&](int, int) { ++started; }, failed);
    EXPECT_EQ(runs.runs, 0);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(failed.refusal.empty());
}

}  // namespace
