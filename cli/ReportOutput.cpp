// The report on standard output, the chart in its file.
#include "cli/ReportOutput.h"

#include "cli/ConsoleStreams.h"
#include "cli/OutputFile.h"
#include "report/ResultJson.h"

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

int WriteCommandOutput(const CliOptions& options, const CommandOutput& output)
{
    std::string report;
    switch (options.format) {
    case CliFormat::Csv:  report = output.csv(); break;
    case CliFormat::Json: report = RenderResultJson(output.record); break;
    default:              report = output.text(); break;
    }
    return WriteReportAndChart(report, options.chartPath, output.chartSvg);
}
