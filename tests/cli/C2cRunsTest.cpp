// c2c --repeat: the matrix measured run after run on fake clocks, merged pair by pair into
// medians, and each run's matrix with the runs' spread in JSON and CSV.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/c2c/C2cFormats.h"
#include "cli/c2c/C2cRuns.h"
#include "report/ResultJson.h"
#include "tests/cli/FakeLatencyThreads.h"
#include "tests/cli/CommandReports.h"

namespace {

TEST(C2cRunsTest, EachPairIsTheMedianOfItsRunsNotTheFirstRun)
{
    // The first run is the slowest: a merge that kept it would report 30.
    const C2cRuns runs = MergeC2cRuns({TwoProcessorsC2c(30), TwoProcessorsC2c(10), TwoProcessorsC2c(20)});
    ASSERT_EQ(runs.runs, 3);
    const CoreToCoreLatency& cell = runs.merged.cells[0][1];
    EXPECT_TRUE(cell.measured);
    EXPECT_FALSE(runs.merged.cells[1][1].measured);
    EXPECT_DOUBLE_EQ(cell.casNs.median, 20);
    EXPECT_DOUBLE_EQ(cell.casNs.p10, 19);
    EXPECT_DOUBLE_EQ(cell.storeNs.median, 40);
    EXPECT_EQ(runs.casNs[0][1], (RunValues{30, 10, 20}));  // in run order

    // The runs' p10 and p90 by linear interpolation: 10 + 0.2 x 10 and 20 + 0.8 x 10.
    const MachineTopology unknown;
    const C2cSummary summary = SummariseC2c(runs.merged, unknown);
    const std::string json = RenderResultJson(C2cResult(runs, summary, unknown));
    EXPECT_NE(json.find("\"runs\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"matrix_ns_runs\": [\n    [[null, 30.0], [30.0, null]],\n    [[null, 10.0], [10.0, null]],"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"matrix_ns_runs_p10\": [\n    [null, 12.0],"), std::string::npos) << json;
    EXPECT_NE(json.find("\"handover_ns_runs_p90\": [\n    [null, 56.0],"), std::string::npos) << json;

    const std::string csv = RenderC2cCsv(runs);
    EXPECT_NE(csv.find(",samples,cas_ns_runs_p10,cas_ns_runs_p90,cas_ns_1,cas_ns_2,cas_ns_3\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\n0,1,20.0,19.0,21.0,40.0,39.0,41.0,300,12.0,28.0,30.0,10.0,20.0\n"), std::string::npos)
        << csv;
    EXPECT_NE(RenderC2cText(runs, summary).find("the median of 3 runs"), std::string::npos);
}

TEST(C2cRunsTest, TheResultHoldsEveryPairAndEachKindOfPairRunByRun)
{
    // Processors 0 and 1 share an L2: their one kind of pair is "same_l2".
    MachineTopology model;
    model.processors = {0, 1};
    model.allowed = model.processors;
    model.caches = {{2, CacheKind::Unified, 1 << 20, {0, 1}}};
    const C2cRuns runs = MergeC2cRuns({TwoProcessorsC2c(30), TwoProcessorsC2c(10), TwoProcessorsC2c(20)});
    const C2cSummary summary = SummariseC2c(runs.merged, [](int, int) { return SharedLevel::L2; }, model);
    const ResultRecord record = C2cResult(runs, summary, model);
    std::vector<std::string> keys;
    for (const ResultFigure& figure : record.figures)
        keys.push_back(figure.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"latency{from=0,to=1}", "latency{from=1,to=0}",
                                              "group_latency{group=same_l2}"}));
    EXPECT_EQ(record.figures[0].runs, (RunValues{30, 10, 20}));
    // Each run's own median of the kind, not the merged one thrice.
    EXPECT_EQ(record.figures[2].runs, (RunValues{30, 10, 20}));
    EXPECT_EQ(record.figures[2].better, Better::Lower);
}

TEST(C2cRunsTest, RunsMeasureOneAfterTheOtherOnTheTimingSidesClock)
{
    FakeLatencyThreads team({0, 1});
    LatencyThreads& threads = team.threads;
    std::vector<std::unique_ptr<FakeServices>>& fakes = team.fakes;
    // A batch of 10 round trips lasts one step: the step / 20 one way.
    const uint64_t steps[] = {3000, 1000, 2000};
    int started = 0;
    CoreToCoreMatrix failed;
    const C2cRuns runs = RepeatCoreToCoreMatrix({0, 1}, 4, 10, 3, nullptr, threads, [&](int run, int count) {
        EXPECT_EQ(run, started++);
        EXPECT_EQ(count, 3);
        fakes[0]->StepPreciseClock(steps[run]);
        fakes[1]->StepPreciseClock(steps[run]);
    }, failed);
    ASSERT_EQ(runs.runs, 3) << failed.refusal;
    EXPECT_EQ(runs.casNs[0][1], (RunValues{150, 50, 100}));
    EXPECT_EQ(runs.storeNs[1][0], (RunValues{150, 50, 100}));
    EXPECT_DOUBLE_EQ(runs.merged.cells[0][1].casNs.median, 100);

    threads.pinTo = [](int processor) { return processor != 1; };
    started = 0;
    const C2cRuns none = RepeatCoreToCoreMatrix({0, 1}, 4, 10, 3, nullptr, threads,
                                                [&](int, int) { ++started; }, failed);
    EXPECT_EQ(none.runs, 0);
    EXPECT_EQ(started, 1);
    EXPECT_NE(failed.refusal.find("refused to pin"), std::string::npos) << failed.refusal;
}

}  // namespace
