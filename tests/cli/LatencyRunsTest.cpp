// latency --repeat: the runs measured one after the other on fake clocks, merged row by row
// into medians, and each run's value with the runs' spread in every format.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cli/latency/LatencyFormats.h"
#include "cli/latency/LatencyRuns.h"
#include "report/ResultJson.h"
#include "tests/support/FakeServices.h"

namespace {

// Builds latency sweeps by hand, merges them as repeated runs and checks the merged medians, the
// value kept for each run and the JSON, CSV and text made from them. The last test instead drives
// the repeated sweep itself on a fake clock, so its times per load follow exactly from the clock
// steps it sets. In the fixtures a row is told apart by its size and chains, and the order of the
// sweeps passed to the merge is the run order that the expected lists follow.
LatencyRow Row(uint32_t kb, int chains, double ns, double misses = 1)
{
    LatencyRow row;
    row.sizeKB = kb;
    row.chains = chains;
    row.nsPerLoad = ns;
    row.missesInFlight = misses;
    row.loadsPerRound = 256;
    return row;
}

// What --format json writes of the runs of a sweep of 16 and 256 KB with one chain.
std::string ResultJson(const LatencyRuns& runs)
{
    // The sizes and chains are the sweep's request, not its outcome, so they stay the same for
    // fixtures that hold only a 16 KB row.
    return RenderResultJson(LatencyResult(runs, {16, 256}, {1}));
}

LatencySweep Sweep(std::vector<LatencyRow> rows, std::vector<std::string> warnings = {})
{
    LatencySweep sweep;
    sweep.rows = std::move(rows);
    sweep.warnings = std::move(warnings);
    return sweep;
}

TEST(LatencyRunsTest, EachRowIsTheMedianOfItsRunsNotTheFirstRun)
{
    // The first run is the slowest: a merge that kept it would report 30.
    const LatencyRuns runs = MergeLatencyRuns({Sweep({Row(16, 1, 30, 1), Row(16, 4, 9, 3.3)}),
                                               Sweep({Row(16, 1, 10, 1), Row(16, 4, 3, 3.3)}),
                                               Sweep({Row(16, 1, 20, 1), Row(16, 4, 6, 3.4)})});
    // These two checks end the test on failure, because the lines below index the rows.
    ASSERT_EQ(runs.runs, 3);
    ASSERT_EQ(runs.merged.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(runs.merged.rows[0].nsPerLoad, 20);
    EXPECT_DOUBLE_EQ(runs.merged.rows[1].nsPerLoad, 6);
    // The misses are merged by median too: 3.3, 3.3 and 3.4 give 3.3, where a mean would give
    // about 3.33.
    EXPECT_DOUBLE_EQ(runs.merged.rows[1].missesInFlight, 3.3);
    EXPECT_EQ(runs.nsPerLoad[0], (RunValues{30, 10, 20}));  // in run order

    // The runs' p10 and p90 by linear interpolation: 10 + 0.2 x 10 and 20 + 0.8 x 10.
    const std::string json = ResultJson(MergeLatencyRuns({Sweep({Row(16, 1, 30)}), Sweep({Row(16, 1, 10)}),
                                                          Sweep({Row(16, 1, 20)})}));
    EXPECT_NE(json.find("\"runs\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"ns_per_load\": 20.000, \"ns_per_load_runs\": [30.000, 10.000, 20.000], "
                        "\"ns_per_load_runs_p10\": 12.000, \"ns_per_load_runs_p90\": 28.000"),
              std::string::npos)
        << json;
}

// The 256 KB row exists only in the second run, so the merge has to gather rows from every run
// instead of walking the first run's. Its median is then 7, taken from the one value there is.
TEST(LatencyRunsTest, ARowARunMissedIsLeftOutOfItsMedianAndWarningsComeOnce)
{
    const std::string noBlock = "256 KB in small pages: no memory for the block; not measured";
    const LatencyRuns runs = MergeLatencyRuns({Sweep({Row(16, 1, 4)}, {noBlock}),
                                               Sweep({Row(16, 1, 2), Row(256, 1, 7)}),
                                               Sweep({Row(16, 1, 3)}, {noBlock})});
    ASSERT_EQ(runs.merged.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(runs.merged.rows[0].nsPerLoad, 3);
    EXPECT_EQ(runs.merged.rows[1].sizeKB, 256u);
    EXPECT_DOUBLE_EQ(runs.merged.rows[1].nsPerLoad, 7);
    // The list keeps a place for each run, with NaN where the run has no such row, so an index
    // still names the run. NaN is unequal to itself, hence isnan; the JSON below shows it as null.
    EXPECT_TRUE(std::isnan(runs.nsPerLoad[1][0]));
    EXPECT_TRUE(std::isnan(runs.nsPerLoad[1][2]));
    EXPECT_EQ(runs.merged.warnings, std::vector<std::string>{noBlock});
    const std::string json = ResultJson(runs);
    EXPECT_NE(json.find("\"ns_per_load_runs\": [null, 7.000, null]"), std::string::npos) << json;
}

TEST(LatencyRunsTest, CsvHasOneColumnPerRunAndTextTheRunsSpread)
{
    // With two runs the median is the mean of both, (30 + 10) / 2 = 20, and the spread
    // interpolates between them: 10 + 0.1 x 20 = 12 and 10 + 0.9 x 20 = 28.
    const LatencyRuns runs = MergeLatencyRuns({Sweep({Row(16, 1, 30)}), Sweep({Row(16, 1, 10)})});
    const std::string csv = RenderLatencyCsv(runs);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "size_kb,pages,huge_kb,chains,ns_per_load,misses_in_flight,loads_per_round,"
              "ns_per_load_runs_p10,ns_per_load_runs_p90,ns_per_load_1,ns_per_load_2");
    EXPECT_NE(csv.find("\n16,small,0,1,20.000,1.00,256,12.000,28.000,30.000,10.000\n"), std::string::npos) << csv;

    const std::string text = RenderLatencyText(runs);
    EXPECT_NE(text.find("2 runs, their medians"), std::string::npos) << text;
    EXPECT_NE(text.find("12.000 .. 28.000"), std::string::npos) << text;
    // A single sweep has no spread between runs, so its text holds no range.
    EXPECT_EQ(RenderLatencyText(Sweep({Row(16, 1, 30)})).find(".."), std::string::npos);
}

TEST(LatencyRunsTest, RunsTakeTurnsAtEachSizeOnTheirOwnClock)
{
    // Each run's rounds last another step: its time per load is that step over the loads.
    const uint64_t steps[] = {3000000, 1000000, 2000000};
    FakeServices fake;
    LatencySweepRequest request;
    request.sizesKB = {16, 32};
    request.chains = {1};
    // Far shorter than the smallest clock step of 1000000 ns, so a single step already outlasts a
    // round.
    request.roundNs = 5000;
    request.rounds = 3;
    request.services = &fake;
    std::vector<std::pair<int, int>> started;
    std::vector<std::string> sizes;
    int turnsDone = 0;
    const LatencyRuns runs = RepeatLatencySweep(
        request, 3,
        [&](int run, int count, const std::string& size) {
            // Holds only if the end callback of one turn comes before the start callback of the
            // next.
            EXPECT_EQ(turnsDone, static_cast<int>(started.size())) << "the turn before is done";
            sizes.push_back(size);
            started.emplace_back(run, count);
            // All runs share one fake clock, so the step is set again at the start of each turn;
            // without this a run would be timed with the step of the run before it.
            fake.StepPreciseClock(steps[run]);
        },
        [&] { ++turnsDone; });
    // The first size in every run, then the second; each turn a step of the progress.
    EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(turnsDone, 6);
    // 2 sizes x 1 page kind x 3 runs = 6 turns, the number the callbacks counted.
    EXPECT_EQ(LatencySweepTurns(request, 3), 6);
    LatencySweepRequest both = request;
    both.pages = PageSizes::Both;  // every size twice
    EXPECT_EQ(LatencySweepTurns(both, 3), 12);
    EXPECT_EQ(sizes.front(), "16 KB in small pages");
    EXPECT_EQ(sizes.back(), "32 KB in small pages");
    ASSERT_EQ(runs.merged.rows.size(), 2u);
    EXPECT_EQ(runs.merged.rows[1].sizeKB, 32u);
    for (size_t row = 0; row < 2; ++row) {
        // The load count is read from the result, so the expected times hold whatever count the
        // sweep settles on.
        const double loads = static_cast<double>(runs.merged.rows[row].loadsPerRound);
        ASSERT_EQ(runs.nsPerLoad[row].size(), 3u);
        for (size_t run = 0; run < 3; ++run)
            EXPECT_DOUBLE_EQ(runs.nsPerLoad[row][run], static_cast<double>(steps[run]) / loads);
        // The median of the steps 3000000, 1000000 and 2000000 is 2000000.
        EXPECT_DOUBLE_EQ(runs.merged.rows[row].nsPerLoad, 2000000 / loads);
    }
    EXPECT_EQ(runs.merged.pagesRequested, "small");
    // Every block mapped through the fake services has been given back, over all six turns.
    EXPECT_EQ(fake.mapsHeld, 0);
}

}  // namespace
