// The report on standard output, the chart in its file.
#include "cli/ReportOutput.h"

#include "cli/ConsoleStreams.h"
#include "cli/OutputFile.h"
#include "report/JsonLinesWriter.h"
#include "report/OpenMetricsWriter.h"
#include "report/ResultJson.h"

// WriteUtf8 reports failure as false, which becomes both the message and the exit code, so a
// caller can return this result directly.
int WriteStandardOutput(const std::string& text)
{
    if (WriteUtf8(StdStream::Output, text))
        return kExitDone;
    SayOnError("standard output could not be written");
    return kExitIncomplete;
}

int WriteReportAndChart(const std::string& report, const std::string& chartPath,
                        const std::function<std::string()>& chartSvg)
{
    // Failures only ever raise this code. A report that could not be written does not stop the
    // chart from being tried, and a chart that succeeds does not hide the earlier failure.
    int exitCode = kExitDone;
    if (!WriteUtf8(StdStream::Output, report)) {
        SayOnError("the report could not be written to standard output");
        exitCode = kExitIncomplete;
    }
    std::string error;
    if (!chartPath.empty() && !WriteOutputFile(chartPath, chartSvg(), error)) {
        SayOnError("the chart could not be written to " + QuotedPath(chartPath) + ": " + error);
        exitCode = kExitIncomplete;
    }
    return exitCode;
}

// Renders only the view that was asked for, then writes up to three outputs in turn: report, chart
// and textfile.
int WriteCommandOutput(const CliOptions& options, const CommandOutput& output)
{
    std::string report;
    switch (options.format) {
    case CliFormat::Csv:         report = output.csv(); break;
    case CliFormat::Json:        report = RenderResultJson(output.record); break;
    case CliFormat::OpenMetrics: report = RenderOpenMetrics(output.record); break;
    case CliFormat::Jsonl:       report = RenderJsonLines(output.record); break;
    // The text report serves every format without a case of its own.
    default:                     report = output.text(); break;
    }
    int exitCode = WriteReportAndChart(report, options.chartPath, output.chartSvg);
    const std::string textfile = TextfilePath(options);
    std::string error;
    // Rendered from the record whatever --format says, so the textfile holds OpenMetrics even
    // beside a CSV report. It is tried even if the report or chart failed.
    if (!textfile.empty() && !WriteOutputFile(textfile, RenderOpenMetrics(output.record), error)) {
        SayOnError("the textfile could not be written to " + QuotedPath(textfile) + ": " + error);
        exitCode = kExitIncomplete;
    }
    return exitCode;
}
