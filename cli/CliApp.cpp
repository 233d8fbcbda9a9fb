// The runner's steps: arguments, warnings, runs, report.
#include "cli/CliApp.h"

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConsoleStreams.h"
#include "cli/InfoReport.h"
#include "cli/InputFiles.h"
#include "cli/OutputFile.h"
#include "cli/ReportOutput.h"
#include "engine/machine/ProcessorInfo.h"
#include "engine/machine/ThisMachineTopology.h"
#include "cli/chart/ReadableBarChart.h"
#include "cli/bandwidth/BandwidthCommand.h"
#include "cli/chart/SvgChartTarget.h"
#include "cli/c2c/C2cCommand.h"
#include "cli/numa/NumaCommand.h"
#include "cli/compare/CompareCommand.h"
#include "cli/loaded/LoadedCommand.h"
#include "cli/report/ReportCommand.h"
#include "cli/runs/CacheFitWarnings.h"
#include "cli/runs/ConsoleProgress.h"
#include "cli/runs/MemoryNeeds.h"
#include "cli/runs/RunChecks.h"
#include "cli/machine/MachineSection.h"
#include "cli/machine/RunStart.h"
#include "engine/checks/PreRunChecks.h"
#include "cli/runs/ReportFormats.h"
#include "cli/runs/TestRunner.h"
#include "cli/latency/LatencyCommand.h"
#include "cli/scan/ScanCommand.h"
#include "cli/text/TerminalText.h"
#include "cli/threads/ThreadPlacement.h"
#include "cli/threads/ThreadRules.h"
#include "engine/MeasurementServices.h"
#include "engine/memory/FreshMemory.h"
#include "engine/threads/ProcessorAffinity.h"

#ifndef TARVOLEN_VERSION
// Stands in when the build passes no version; --version then prints "tarvolen-cli 0".
#define TARVOLEN_VERSION "0"
#endif

namespace {

// The machine section and its text are added to the gathered facts before rendering, because one
// RenderInfo call serves whichever format was asked for.
int RunInfo(const CliOptions& options)
{
    InfoFacts facts = GatherInfo();
    facts.machine = ThisMachineSection();
    facts.machineText = ThisMachineText();
    return WriteStandardOutput(RenderInfo(facts, options.format));
}

// Each measurement's precise median as a readable bar, named as the text report names it.
std::vector<ReadableBar> ReadableBars(const TestReport& report)
{
    std::vector<ReadableBar> bars;
    // The index goes to MeasurementTitle along with the record, so the bars must be built in the
    // report's own order.
    for (size_t i = 0; i < report.measurements.size(); ++i) {
        const MeasurementRecord& record = report.measurements[i];
        bars.push_back({MeasurementTitle(report.test, i, record) + " \"" + record.caption + "\"",
                        MedianOf(record.PreciseRates())});
    }
    return bars;
}

// Runs sweep, cache and width, the commands that RunCli's switch leaves to its default. Warnings
// known beforehand are said first, then the test runs, then the report is completed with warnings,
// machine and self-checks, and only then is it handed to WriteCommandOutput.
int RunMeasurements(const CliOptions& options)
{
    std::vector<std::string> warnings =
        CacheFitWarnings(options, ThisMachineTopology(), PlaceThreadsHere(options.placement, options.threads));
    SystemServices machine;
    // Asked once and used twice: for the warning and for the plan's number of progress lines,
    // which must agree on whether the 64-bit stage runs.
    const bool hasMmx = machine.HasMmx();
    if (options.command == CliCommand::Width && options.mmx && !hasMmx)
        warnings.push_back("the processor reports no MMX: the 64-bit stage is left out");
    const std::string sharing = ThreadSharingWarning(options.threads, AllowedProcessorCount());
    if (!sharing.empty())
        warnings.push_back(sharing);
    const PreRunChecks checks = RunPreRunChecks(machine);
    warnings.insert(warnings.end(), checks.warnings.begin(), checks.warnings.end());
    for (const std::string& warning : warnings)
        SayOnError("warning: " + warning);

    // The plan counts the lines of one run, so the total is that times the repeats: 5 lines with
    // --repeat 3 make 15.
    ConsoleProgress progress =
        ProgressOnStandardError(PlanFor(options, hasMmx).ProgressLines() * options.repeat);
    TestReport report = RunOnThisMachine(options, progress, &progress);
    // Progress ends before anything else is said, since the messages below go to the same standard
    // error.
    progress.Finish();
    // A test that could not start leaves no report on standard output, only this line and exit
    // code 1.
    if (!report.startFailure.empty()) {
        SayOnError(report.startFailure);
        return kExitIncomplete;
    }
    // This needs both sides: the figures just measured and the clock resolutions found by the
    // checks before the run.
    const std::vector<std::string> measured =
        MeasuredFigureWarnings(report, checks.MillisecondTickNs(), checks.precise.resolutionNs);
    report.warnings.insert(report.warnings.end(), measured.begin(), measured.end());
    for (const std::string& warning : report.warnings)
        SayOnError("warning: " + warning);
    // The earlier warnings were already printed, so only the run's own were said above. The report
    // gets them all, earlier ones first.
    warnings.insert(warnings.end(), report.warnings.begin(), report.warnings.end());
    report.warnings = warnings;
    report.machine = ThisMachineSection();
    report.machineText = ThisMachineText();
    report.selfChecks = SelfCheckSection(checks);
    report.selfCheckText = SelfCheckText(checks);

    // The record is made at once, so the warnings, machine and self-check sections must be set by
    // now. The text, CSV and chart are functions holding the report and options by reference; both
    // outlive the call below.
    CommandOutput output;
    output.record = TestResult(report);
    output.text = [&] { return RenderText(report); };
    output.csv = [&] { return RenderCsv(report); };
    output.chartSvg = [&] {
        // The window style draws the report's last table, the readable one a median for each
        // measurement over its runs.
        if (options.chartStyle == ChartStyle::Window)
            return BarChartSvg(report.lastTable, options.chartWidth, options.chartHeight);
        return ReadableBarChartSvg(ReadableBars(report), "MB/s", options.chartWidth,
                                   options.chartHeight);
    };
    int exitCode = WriteCommandOutput(options, output);
    // A shortened report is still written, but its exit code 1 replaces whatever the writing
    // returned, so a script does not take it for a full run.
    if (!report.complete) {
        SayOnError("the test stopped early (a memory block could not be allocated); "
                   "only the measurements that every run made are reported");
        exitCode = kExitIncomplete;
    }
    return exitCode;
}

// Compare's files as the file system sees them: no directory, and not one file twice.
std::string RefusalOfCompareFiles(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
        if (IsDirectory(file))
            return TerminalText(file) + ": is a directory, not a report file";
    // Both indices are read only when FindSameFiles returns true; they name the pair in the
    // message.
    size_t first = 0;
    size_t second = 0;
    if (FindSameFiles(files, first, second))
        return "compare: \"" + TerminalText(files[first]) + "\" and \"" + TerminalText(files[second]) +
               "\" are the same file: a report compared with itself";
    return "";
}

// An output's path as the check finds it: one line, or empty when it may be written.
std::string RefusalOfOutput(const std::string& option, const std::string& path)
{
    // An empty path means the option was not given, which is no refusal.
    if (path.empty())
        return "";
    const std::string refusal = OutputRefusal(path);
    return refusal.empty() ? "" : option + ": " + QuotedPath(path) + " " + refusal;
}

// --textfile's folder: one that exists and takes a new file; empty when it does or there is
// none.
std::string RefusalOfTextfile(const CliOptions& options)
{
    // The folder is tested before the file in it, so a missing folder is named itself rather than
    // as a file that cannot be written.
    if (options.textfileDir.empty())
        return "";
    if (!IsDirectory(options.textfileDir))
        return "--textfile: " + QuotedPath(options.textfileDir) + " is not an existing folder";
    return RefusalOfOutput("--textfile", TextfilePath(options));
}

// What can be refused before anything runs or is read, beyond what the command line itself
// says: more threads than the machine allows, an output that cannot be written or would
// overwrite a file read, compare's files that are directories or one file. Empty when none.
std::string RefusalBeforeRunning(const CliOptions& options)
{
    // The first refusal found is the one reported. Checks of the files named come before those of
    // threads, placement, memory and the outputs' own paths.
    if (options.command == CliCommand::Compare) {
        const std::string files = RefusalOfCompareFiles(options.files);
        if (!files.empty())
            return files;
    }
    // Done for every command, before the early returns below. Only compare and report collect
    // files; for the others the list of inputs is empty.
    const std::string overlap = RefusalOfOutputsOverInputs(
        {{"--chart", options.chartPath},
         {"--html", options.htmlPath},
         {"--junit", options.junitPath},
         {"--textfile", TextfilePath(options)}},
        options.files);
    if (!overlap.empty())
        return overlap;
    // The command line lets info take no option but --format, so there are no threads or outputs
    // to check.
    if (options.command == CliCommand::Info)
        return "";
    if (options.command == CliCommand::Report)
        return RefusalOfOutput("--html", options.htmlPath);
    const std::string threads = ExplainThreadsRefusal(options.threads, AllowedProcessorCount());
    if (!threads.empty())
        return threads;
    // bandwidth checks its placement once its plan knows the threads (--threads all)
    if (options.command != CliCommand::Bandwidth) {
        const std::string placement = PlacementRefusalHere(options.placement, options.threads);
        if (!placement.empty())
            return placement;
    }
    const std::string memory = MemoryRefusal(options, AvailableMemory());
    if (!memory.empty())
        return memory;
    // All three checks run while the list is built; the first refusal in the order chart, junit,
    // textfile is returned.
    for (const std::string& refusal :
         {RefusalOfOutput("--chart", options.chartPath), RefusalOfOutput("--junit", options.junitPath),
          RefusalOfTextfile(options)})
        if (!refusal.empty())
            return refusal;
    return "";
}

}  // namespace

// Parsing, refusals, then the command: each stage can end the program with its own code, and
// nothing is measured until both the command line and the checks against this machine have passed.
int RunCli(int argc, const char* const* argv)
{
    // Comes first because every way out below may write to a standard stream, even the help.
    PrepareStandardStreams();
    RecordRunStart(argc, argv);
    CliOptions options;
    std::string error;
    switch (ParseCommandLine(argc, argv, options, error)) {
    case ParseStatus::Help:
        return WriteStandardOutput(CliUsageText());
    case ParseStatus::Version:
        return WriteStandardOutput(std::string("tarvolen-cli ") + TARVOLEN_VERSION + "\n");
    case ParseStatus::Error:
        SayOnError(error);
        return kExitBadInput;
    case ParseStatus::Run:
        break;
    }
    const std::string refusal = RefusalBeforeRunning(options);
    if (!refusal.empty()) {
        SayOnError(refusal);
        return kExitBadInput;
    }
    // A command with its own runner is named here. Sweep, cache and width reach the default; a
    // missing command cannot, as the parser has already refused it.
    switch (options.command) {
    case CliCommand::Info:    return RunInfo(options);
    case CliCommand::Scan:    return RunScanCommand(options);
    case CliCommand::Compare: return RunCompareCommand(options);
    case CliCommand::Report:  return RunReportCommand(options.files, options.htmlPath);
    case CliCommand::Latency: return RunLatencyCommand(options);
    case CliCommand::Loaded:  return RunLoadedCommand(options);
    case CliCommand::C2c:     return RunC2cCommand(options);
    case CliCommand::Bandwidth: return RunBandwidthCommand(options);
    case CliCommand::Numa:    return RunNumaCommand(options);
    default:                  return RunMeasurements(options);
    }
}
