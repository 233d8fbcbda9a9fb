// Reading two reports or a group of them and writing their comparison, its gate and JUnit.
#include "cli/compare/CompareCommand.h"

#include "cli/CliExit.h"
#include "cli/ConsoleStreams.h"
#include "cli/ReportOutput.h"
#include "cli/compare/CompareChart.h"
#include "cli/compare/CompareFormats.h"
#include "cli/compare/CompareGate.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/FigureRange.h"
#include "cli/compare/GroupFormats.h"
#include "cli/compare/GroupGate.h"
#include "cli/compare/JunitReport.h"
#include "cli/OutputFile.h"
#include "cli/compare/ReportMachine.h"
#include "cli/text/TerminalText.h"
#include "report/JsonReader.h"

namespace {

// Turns a compare request into output and an exit code. RunCompareCommand copies the options into
// a request, and RunCompare loads the reports, then pairs two of them itself or hands three or
// more to RunGroup. Both paths keep one order: check that the reports are comparable, judge the
// gate, write the comparison and chart, write the JUnit file, then print the gate's failures. Bad
// input leaves early through Refuse, before the comparison is written, while gate failures and an
// unwritten JUnit file only change the exit code afterwards.
int Refuse(const std::string& line)
{
    SayOnError(line);
    return kExitBadInput;
}

}  // namespace

CompareRequest CompareRequestOf(const CliOptions& options)
{
    CompareRequest request;
    request.files = options.files;
    request.format = options.format;
    request.chartPath = options.chartPath;
    request.junitPath = options.junitPath;
    request.chartWidth = options.chartWidth;
    request.chartHeight = options.chartHeight;
    // A threshold of zero or less counts as not given and leaves the gate's field unset, which is
    // how the code below tells whether there is a gate at all.
    if (options.failBelow > 0)
        request.gate.failBelow = options.failBelow;
    if (options.failAbove > 0)
        request.gate.failAbove = options.failAbove;
    return request;
}

namespace {

// Labels stand in the order of the reports; names must hold an entry for each report, since both
// are read at the same position.
std::vector<std::string> LabelsOf(const std::vector<ReportValue>& reports,
                                  const std::vector<std::string>& names)
{
    std::vector<std::string> labels;
    for (size_t i = 0; i < reports.size(); ++i)
        labels.push_back(ReportLabel(reports[i], names[i]));
    return labels;
}

int WriteWithChart(const std::string& out, const CompareRequest& request,
                   const std::vector<ReportValue>& reports, const std::vector<std::string>& names)
{
    return WriteReportAndChart(out, request.chartPath, [&] {
        // Two reports are grouped here just as three or more are, so one chart builder serves both
        // paths.
        GroupedReports grouped;
        std::string ignored;
        GroupReports(reports, names, grouped, ignored);  // already checked to be comparable
        return OverlayChartSvg(OverlayDataOf(reports, grouped, LabelsOf(reports, names)),
                               request.chartWidth, request.chartHeight);
    });
}

// Written after the comparison, whatever the gate says: CI reads the verdicts from it.
bool WriteJunit(const std::string& path, const std::string& xml)
{
    std::string error;
    if (WriteOutputFile(path, xml, error))
        return true;
    SayOnError("the JUnit file could not be written to " + QuotedPath(path) + ": " + error);
    return false;
}

int RunGroup(const CompareRequest& request, const std::vector<ReportValue>& reports,
             const std::vector<std::string>& names)
{
    GroupedReports grouped;
    std::string error;
    if (!GroupReports(reports, names, grouped, error))
        return Refuse(error);
    GroupResult group = CompareGroup(grouped, LabelsOf(reports, names), names);
    // The gate is judged before anything is written, so a gate with nothing to judge is refused
    // without a half-finished report on standard output.
    if (request.gate.failBelow || request.gate.failAbove) {
        if (!GroupGateCanJudge(group))
            return Refuse("the gate has nothing to judge: no report has a judged figure with a ratio to the "
                          "group's median");
        AddGroupGate(group, request.gate);
    }
    int exitCode = WriteWithChart(RenderGroup(group, request.format), request, reports, names);
    // A JUnit file that cannot be written replaces whatever exit code the report gave.
    if (!request.junitPath.empty() && !WriteJunit(request.junitPath, GroupJunitXml(group, request.gate)))
        exitCode = kExitIncomplete;
    for (const GroupGateFailure& failure : group.gateFailures)
        SayOnError("gate: " + GroupGateFailureLine(group, failure, group.gate));
    // Only a code of kExitDone is changed, so a failure from writing the report or chart is not
    // hidden by the gate's.
    if (!group.gateFailures.empty() && exitCode == kExitDone)
        exitCode = kExitIncomplete;
    return exitCode;
}

}  // namespace

int RunCompare(const CompareRequest& request)
{
    std::vector<ReportValue> reports;
    std::vector<std::string> names;
    std::string error;
    if (!LoadReports(request.files, reports, names, error))
        return Refuse(error);
    if (reports.size() > 2)
        return RunGroup(request, reports, names);
    if (reports.size() < 2)
        return Refuse("compare needs two report files or more");

    Comparison comparison;
    if (!CompareReports(reports[0], reports[1], names[0], names[1], comparison, error))
        return Refuse(error);
    // Differing machines do not stop the comparison; the differences are carried along and shown
    // with it.
    comparison.machineDifferences = MachineDifferences(reports[0], reports[1], names[0], names[1]);
    // Must come before the gate, which judges the intervals that this fills in.
    AddIntervals(comparison);
    // Lets the renderers tell a gate that passed from no gate, since both leave gateFailures
    // empty.
    comparison.gateSet = request.gate.failBelow || request.gate.failAbove;
    if (comparison.gateSet) {
        if (!GateCanJudge(comparison))
            return Refuse("the gate has nothing to judge: no judged figure has an interval (" +
                          (comparison.noInterval.empty() ? std::string("no figures")
                                                         : comparison.noInterval.front()) +
                          ")");
        comparison.gateFailures = GateFailures(comparison, request.gate);
    }
    const std::string out = RenderComparison(comparison, names[0], names[1], request.format);
    int exitCode = WriteWithChart(out, request, reports, names);
    if (!request.junitPath.empty() &&
        !WriteJunit(request.junitPath, JunitXml(comparison, request.gate,
                                                {names[0], ProcessorModelOf(reports[0])},
                                                {names[1], ProcessorModelOf(reports[1])})))
        exitCode = kExitIncomplete;
    for (const std::string& failure : comparison.gateFailures)
        SayOnError("gate: " + failure);
    if (!comparison.gateFailures.empty() && exitCode == kExitDone)
        exitCode = kExitIncomplete;
    return exitCode;
}

int RunCompareCommand(const CliOptions& options)
{
    return RunCompare(CompareRequestOf(options));
}
