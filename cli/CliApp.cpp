// The runner's steps: arguments, warnings, runs, report.
#include "cli/CliApp.h"

#include <string>
#include <vector>

#include "cli/CacheFitWarnings.h"
#include "cli/CommandLine.h"
#include "cli/CompareCommand.h"
#include "cli/ConsoleProgress.h"
#include "cli/ConsoleStreams.h"
#include "cli/InfoReport.h"
#include "cli/ProcessorInfo.h"
#include "cli/ReportFormats.h"
#include "cli/ScanCommand.h"
#include "cli/TestRunner.h"
#include "engine/Clock.h"

#ifndef TARVOLEN_VERSION
#define TARVOLEN_VERSION "0"
#endif

namespace {

void SayOnError(const std::string& line)
{
    WriteUtf8(StdStream::Error, "tarvolen-cli: " + line + "\n");
}

int RunInfo(const CliOptions& options)
{
    const std::string text = RenderInfo(GatherInfo(), options.format);
    return WriteUtf8(StdStream::Output, text) ? kExitDone : kExitIncomplete;
}

int RunMeasurements(const CliOptions& options)
{
    SystemServices services;
    SystemPreciseClock precise;
    const ProcessorInfo processor = DetectProcessor();
    std::vector<std::string> warnings = CacheFitWarnings(options, processor.caches);
    const bool hasMmx = services.HasMmx();
    if (options.command == CliCommand::Width && options.mmx && !hasMmx)
        warnings.push_back("the processor reports no MMX: the 64-bit stage is left out");
    for (const std::string& warning : warnings)
        SayOnError("warning: " + warning);

    ConsoleProgress progress([](const std::string& text) { WriteUtf8(StdStream::Error, text); },
                             IsTerminal(StdStream::Error),
                             PlanFor(options, hasMmx).ProgressLines(), ReadPreciseNs);
    TestReport report = RunTest(options, progress, &progress, services, precise);
    progress.Finish();
    report.warnings = warnings;

    const bool written = WriteUtf8(StdStream::Output, RenderReport(report, options.format));
    if (!report.complete) {
        SayOnError("the test stopped early (a memory block could not be allocated); "
                   "only the measurements that every run made are reported");
        return kExitIncomplete;
    }
    if (!written) {
        SayOnError("the report could not be written to standard output");
        return kExitIncomplete;
    }
    return kExitDone;
}

}  // namespace

int RunCli(int argc, const char* const* argv)
{
    PrepareStandardStreams();
    CliOptions options;
    std::string error;
    switch (ParseCommandLine(argc, argv, options, error)) {
    case ParseStatus::Help:
        WriteUtf8(StdStream::Output, CliUsageText());
        return kExitDone;
    case ParseStatus::Version:
        WriteUtf8(StdStream::Output, std::string("tarvolen-cli ") + TARVOLEN_VERSION + "\n");
        return kExitDone;
    case ParseStatus::Error:
        SayOnError(error);
        return kExitBadInput;
    case ParseStatus::Run:
        break;
    }
    switch (options.command) {
    case CliCommand::Info:    return RunInfo(options);
    case CliCommand::Scan:    return RunScanCommand(options);
    case CliCommand::Compare: return RunCompareCommand(options);
    default:                  return RunMeasurements(options);
    }
}
