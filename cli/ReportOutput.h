// Writing a command's report on standard output and its chart into a file, each failure said
// on standard error.
#pragma once

#include <functional>
#include <string>

#include "cli/CliExit.h"

// Writes the report on standard output and, when chartPath is set, the chart that chartSvg
// makes into that file (chartSvg is not called otherwise). kExitDone, or kExitIncomplete
// with a line on standard error for each that could not be written.
int WriteReportAndChart(const std::string& report, const std::string& chartPath,
                        const std::function<std::string()>& chartSvg);

// Writes text that is all a command puts on standard output (info, --help, --version):
// kExitDone, or kExitIncomplete with a line on standard error saying it could not be written.
int WriteStandardOutput(const std::string& text);
