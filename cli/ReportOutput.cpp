// The report on standard output, the chart in its file.
#include "cli/ReportOutput.h"

#include "cli/ConsoleStreams.h"
#include "cli/OutputFile.h"
#include "cli/text/TerminalText.h"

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
    if (!chartPath.empty() && !WriteWholeFile(chartPath, chartSvg())) {
        SayOnError("the chart could not be written to \"" + TerminalText(chartPath) + "\"");
        exitCode = kExitIncomplete;
    }
    return exitCode;
}
