// Each command's result carries its test, runs and warnings in the record's own fields and
// its detail none of the names the record writes itself: a detail member of such a name would
// write that key twice, or hide a warning among the command's own parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/bandwidth/BandwidthFormats.h"
#include "cli/latency/LatencyFormats.h"
#include "cli/loaded/LoadedFormats.h"
#include "cli/numa/NumaFormats.h"
#include "cli/runs/ReportFormats.h"
#include "cli/scan/ScanFormats.h"
#include "report/ReportFields.h"

namespace {

const char kWarning[] = "a warning of the command's own";

struct CommandResult
{
    const char* test;
    int runs;
    ResultRecord record;
};

std::vector<CommandResult> Results()
{
    LatencySweep sweep;
    sweep.warnings = {kWarning};
    LoadedLatency loaded;
    loaded.warnings = {kWarning};
    ScanReport scan;
    scan.runs = 2;
    scan.warnings = {kWarning};
    BandwidthReport bandwidth;
    bandwidth.runs = 2;
    bandwidth.survey.warnings = {kWarning};
    NumaMatrix numa;
    numa.warnings = {kWarning};
    TestReport sweepReport;
    sweepReport.test = "sweep";
    sweepReport.runs = 2;
    sweepReport.warnings = {kWarning};
    // numa measures once.
    return {{"latency", 2, LatencyResult(MergeLatencyRuns({sweep, sweep}), {16}, {1})},
            {"loaded", 2, LoadedResult(MergeLoadedRuns({loaded, loaded}))},
            {"scan", 2, ScanResult(scan)},
            {"bandwidth", 2, BandwidthResult(bandwidth)},
            {"numa", 1, NumaResult(numa, {})},
            {"sweep", 2, TestResult(sweepReport)}};
}

TEST(ResultFieldsTest, EachCommandFillsTheTypedFieldsItselfAndLeavesThemOutOfItsDetail)
{
    const char* const typed[] = {field::kTest,     field::kFormatVersion, field::kParameters,
                                 field::kRuns,     field::kFigures,       field::kWarnings,
                                 field::kMachine,  field::kSelfChecks};
    for (const CommandResult& result : Results()) {
        SCOPED_TRACE(result.test);
        EXPECT_EQ(result.record.test, result.test);
        EXPECT_EQ(result.record.runs, result.runs);
        EXPECT_EQ(result.record.warnings, std::vector<std::string>{kWarning});
        EXPECT_EQ(result.record.parameters.kind, ReportValue::Kind::Object);
        EXPECT_EQ(result.record.detail.kind, ReportValue::Kind::Object);
        for (const auto& member : result.record.detail.members)
            for (const char* name : typed)
                EXPECT_NE(member.first, name);
    }
}

}  // namespace
