// The report's machine object, the warnings on measured figures (a table of cases) and the
// spread figures beside min / median / max.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/chart/ReadableBarChart.h"
#include "cli/machine/MachineSection.h"
#include "cli/runs/ReportFormats.h"
#include "cli/runs/RunChecks.h"
#include "report/JsonWriter.h"
#include "report/ResultJson.h"
#include "tests/support/FakeServices.h"

namespace {

// The checks ask for 20 ticks, so on this clock a reading below 20 ms draws a warning.
const uint64_t kMsTick = 1000000;  // a whole-ms clock that steps by 1 ms
// Twenty of these ticks are 2 us, which is why the 1.5 us case below is too short and the 400 us
// one is not.
const uint64_t kPreciseTick = 100; // a precise clock that steps by 100 ns

// A cache test's L1 stage of 'us' microseconds per run on the precise clock, 'ms' on the
// whole-ms one, 100 MB each; the stored rate is as the program computes it from 'ms'.
MeasurementRecord Stage(std::vector<double> us, std::vector<uint32_t> ms)
{
    MeasurementRecord record;
    record.caption = u8"Idő: 0ms, 10000 teszt";
    record.megabytes = 100;
    // Both lists hold one entry per run and must be equally long; CacheReport takes the number of
    // runs from this one.
    record.elapsedUs = us;
    record.elapsedMs = ms;
    // A reading of 0 ms cannot be divided by and gets 100000000 MB/s, the figure the 0 ms warning
    // quotes. A reading of 50 ms gives 2000 MB/s.
    for (uint32_t m : ms)
        record.rates.push_back(m == 0 ? 100000.0f * 1000 : 100000.0f / static_cast<float>(m));
    return record;
}

TestReport CacheReport(const MeasurementRecord& record)
{
    TestReport report;
    report.test = "cache";
    report.runs = static_cast<int>(record.elapsedUs.size());
    // The record is the first and sole measurement, and its index 0 is what makes the warnings
    // call it the L1 stage.
    report.measurements = {record};
    return report;
}

TEST(MeasuredFigureWarningsTest, NamesEachFigureForWhatIsWrongWithIt)
{
    struct Case
    {
        const char* what;
        MeasurementRecord record;
        std::vector<std::string> expected;  // a piece of each warning, in order
    };
    MeasurementRecord threads = Stage({50000, 50000}, {50, 50});
    // One row per thread, one column per run. The fourth thread takes 80 ms against a median of 50
    // for the others, which is the 60% of the expected warning; the rates on the next line are
    // placeholders that the expected text does not draw on.
    threads.threadElapsedUs = {{50000, 50000}, {50000, 50000}, {50000, 50000}, {80000, 80000}};
    threads.threadRates = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    // The numbers follow from Stage: 100 MB in 400 us is the precise 250000 MB/s. Runs of 50, 60
    // and 40 ms give 2000, 1667 and 2500 MB/s, with mean 2056 and sample deviation 419, so 20.4%.
    // Of several readings the shortest is named, 19 ms and not 20. One case expects two warnings,
    // the millisecond clock's before the precise clock's.
    const Case cases[] = {
        {"long, steady runs", Stage({50000, 50500, 49800}, {50, 50, 50}), {}},
        {"one run, no spread to judge", Stage({50000}, {50}), {}},
        {"a 0 ms reading", Stage({400, 410}, {0, 1}),
         {"the L1 stage's stored 100000000 MB/s comes from a 0 ms reading, under 20 ticks of the "
          "whole-millisecond clock: the precise figure, 250000 MB/s, is the one to use"}},
        {"19 ms is under the rule, 20 is not", Stage({19000, 20000}, {19, 20}),
         {"comes from a 19 ms reading"}},
        {"an interval of 1.5 us on a 100 ns clock", Stage({1.5, 1.5}, {0, 0}),
         {"0 ms reading", "the L1 stage lasted 1.500 us: under 20 ticks of the precise clock"}},
        {"runs that spread", Stage({50000, 60000, 40000}, {50, 60, 40}),
         {"the L1 stage's precise rate varies by 20.4% over its 3 runs"}},
        {"a thread far from the others' median", threads,
         {"thread 4 took 80.00 ms for the L1 stage, 60% longer than the other threads' median"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> warnings =
            MeasuredFigureWarnings(CacheReport(c.record), kMsTick, kPreciseTick);
        // Equal counts make a surplus warning fail as well as a missing one, and keep the index
        // into the expected pieces within range.
        ASSERT_EQ(warnings.size(), c.expected.size()) << (warnings.empty() ? "" : warnings[0]);
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.expected[i]), std::string::npos) << warnings[i];
    }
}

TEST(MeasuredFigureWarningsTest, LabelsFiguresInEnglish)
{
    MeasurementRecord block;
    block.caption = "16 MB, 12 ms";
    // For a sweep the title takes the size from the caption, up to the comma. The cache and width
    // titles come from the index alone, so the same caption serves for all, and an index with no
    // known name falls back to a number counted from 1.
    EXPECT_EQ(MeasurementTitle("sweep", 0, block), "16 MB block");
    EXPECT_EQ(MeasurementTitle("cache", 2, block), "main-memory stage");
    EXPECT_EQ(MeasurementTitle("width", 3, block), "64-bit (MMX) transfer");
    EXPECT_EQ(MeasurementTitle("width", 7, block), "measurement 8");
}

TEST(MachineSectionTest, WritesNullForWhatWasNotReadAndTheHypervisorOnlyWhenPresent)
{
    MachineDescription machine;
    machine.cpuModel = "Some CPU";
    machine.logicalProcessors = 2;
    machine.hypervisorPresent = false;
    // A name is set although no hypervisor is present, to show that the flag decides: the JSON
    // must still hold null.
    machine.hypervisor = "ignored";
    machine.programVersion = "1.0";
    machine.build = "native";
    machine.commandLine = "tarvolen-cli info";
    machine.startedUtc = "2026-12-14T19:42:39Z";
    // The empty cache list must come out as null too, not as an empty array, like the system,
    // memory and governor fields left unset above.
    const std::string json = WriteJsonValue(MachineSection(machine, {}));
    for (const char* piece :
         {"\"cpu_model\": \"Some CPU\"", "\"logical_processors\": 2", "\"hypervisor\": null",
          "\"hypervisor_present\": false", "\"os\": null", "\"kernel\": null",
          "\"memory_mb\": null", "\"thp\": null", "\"governor\": null", "\"caches\": null",
          "\"program_version\": \"1.0\"", "\"build\": \"native\"",
          "\"command_line\": \"tarvolen-cli info\"", "\"started_utc\": \"2026-12-14T19:42:39Z\""})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;

    // With the flag set the name appears in the JSON and in the text alike.
    machine.hypervisorPresent = true;
    machine.hypervisor = "KVMKVMKVM";
    EXPECT_NE(WriteJsonValue(MachineSection(machine, {{3, CacheKind::Unified, 491520}}))
                  .find("\"hypervisor\": \"KVMKVMKVM\""),
              std::string::npos);
    EXPECT_NE(MachineText(machine, {}).find("hypervisor: KVMKVMKVM"), std::string::npos);
}

TEST(SpreadFiguresTest, EachFigureCarriesP10P90AndCv)
{
    // Ten runs of 1..10 ms for 1 MB: stored rates 1000/ms, precise the same.
    MeasurementRecord record;
    record.caption = "1 MB, 1 ms";
    record.megabytes = 1;
    for (int i = 1; i <= 10; ++i) {
        record.elapsedMs.push_back(static_cast<uint32_t>(i));
        record.elapsedUs.push_back(1000.0 * i);
        // The stored rates are set directly to 1000, 2000 and so on up to 10000; the minimum,
        // maximum and percentiles checked below are theirs.
        record.rates.push_back(1000.0f * i);
    }
    TestReport report;
    report.test = "sweep";
    report.runs = 10;
    report.measurements = {record};
    const std::string json = RenderResultJson(TestResult(report));
    // Percentiles are interpolated between the sorted runs: p10 lies 0.1 × 9 = 0.9 of the way from
    // 1000 to 2000, so 1900, and p90 likewise 9100. The cv is the sample deviation, dividing by 9:
    // 3027.65 / 5500 = 0.550482.
    for (const char* piece : {"\"p10\": 1900.000000", "\"p90\": 9100.000000", "\"cv\": 0.550482",
                              "\"min\": 1000.000000", "\"max\": 10000.000000"})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    const std::string csv = RenderCsv(report);
    EXPECT_NE(csv.find("min,median,max,p10,p90,cv,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("precise_min,precise_median,precise_max,precise_p10,precise_p90,precise_cv"),
              std::string::npos);
    // The commas at both ends show that the three figures stand side by side in the order of the
    // header.
    EXPECT_NE(csv.find(",1900.000000,9100.000000,0.550482,"), std::string::npos) << csv;
}

TEST(PreRunChecksTest, ReadsBothClocksWarmsUpAndSaysWhatFailed)
{
    FakeServices steady;
    // One clock steps 1 ms per reading and the other 1000 ns, and the checks must find these steps
    // as the resolutions.
    steady.StepClock(1).StepPreciseClock(1000);
    const PreRunChecks checks = RunPreRunChecks(steady);
    EXPECT_EQ(checks.precise.resolutionNs, 1000u);
    EXPECT_EQ(checks.MillisecondTickNs(), 1000000u);
    EXPECT_TRUE(checks.precise.monotonic);
    // Asserted before the warm-up's own fields are read, since they say nothing if it did not run.
    ASSERT_TRUE(checks.warmedUp);
    EXPECT_TRUE(checks.warmUp.settled);  // every copy takes the same scripted time
    // Two is the least that can settle, as a copy needs an earlier one to be compared with.
    EXPECT_EQ(checks.warmUp.measurements, 2);
    EXPECT_TRUE(checks.warnings.empty());
    const std::string json = WriteJsonValue(SelfCheckSection(checks));
    EXPECT_NE(json.find("\"warm_up\": {\"ms\": "), std::string::npos) << json;
    EXPECT_NE(json.find("\"settled\": true"), std::string::npos) << json;

    FakeServices stuck;
    // The precise clock never advances, and allocation 1, counted from 0, fails. The two faults
    // give one warning each, the clock's first.
    stuck.StepClock(1).StepPreciseClock(0).FailAllocation(1);
    const PreRunChecks failed = RunPreRunChecks(stuck);
    EXPECT_FALSE(failed.warmedUp);
    ASSERT_EQ(failed.warnings.size(), 2u);
    EXPECT_NE(failed.warnings[0].find("the precise clock"), std::string::npos) << failed.warnings[0];
    EXPECT_NE(failed.warnings[1].find("no warm-up"), std::string::npos);
    // A clock that never stepped has no resolution to state, so the report holds null and not 0.
    EXPECT_NE(WriteJsonValue(SelfCheckSection(failed)).find("\"resolution_ns\": null"),
              std::string::npos);
}

TEST(ReadableBarChartTest, AxisStepsAreRoundAndAtMostTen)
{
    // A top of 108600 in steps of 20000 needs six steps, where 10000 would need eleven. For a top
    // of zero or below there is nothing to divide, and the step falls back to 1.
    const struct { double top, step; } cases[] = {
        {108600, 20000}, {100000, 20000}, {100, 20}, {7, 1}, {0.35, 0.05}, {0, 1}, {-3, 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(AxisStep(c.top), c.step) << c.top;
        if (c.top > 0) {
            // The small subtraction keeps a quotient such as 0.35 / 0.05, which may come out just
            // above 7, from being rounded up to 8.
            EXPECT_LE(std::ceil(c.top / AxisStep(c.top) - 1e-9), kMaxAxisTicks) << c.top;
        }
    }
}

}  // namespace
