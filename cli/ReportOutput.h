// Writing a command's report on standard output and its chart into a file, each failure said
// on standard error.
#pragma once

#include <functional>
#include <string>

#include "cli/CliExit.h"
#include "cli/CommandLine.h"
#include "report/ResultRecord.h"

// Writes the report on standard output and, when chartPath is set, the chart that chartSvg
// makes into that file (chartSvg is not called otherwise). kExitDone, or kExitIncomplete
// with a line on standard error for each that could not be written.
int WriteReportAndChart(const std::string& report, const std::string& chartPath,
                        const std::function<std::string()>& chartSvg);

// Writes text that is all a command puts on standard output (info, --help, --version):
// kExitDone, or kExitIncomplete with a line on standard error saying it could not be written.
int WriteStandardOutput(const std::string& text);

// What a measuring command has to say: its result record, from which the JSON report and
// the metric views are written, and its own views for people and spreadsheets.
struct CommandOutput
{
    ResultRecord record;
    std::function<std::string()> text;      // the text report, the machine's lines in front
    std::function<std::string()> csv;
    std::function<std::string()> chartSvg;  // called only when --chart names a file
};

// Writes the view --format asks for on standard output, the chart into --chart's file, as
// WriteReportAndChart does, and the OpenMetrics text into --textfile's folder (TextfilePath).
int WriteCommandOutput(const CliOptions& options, const CommandOutput& output);
