// tarvolen-cli c2c: a cache line between every ordered pair of processors.
#pragma once

#include "cli/CommandLine.h"

// Refuses (one line, kExitBadInput, nothing measured) fewer than two processors, one listed
// twice or one the program may not run on; else measures every ordered pair, says each on
// standard error as it comes, and writes the report and the chart.
int RunC2cCommand(const CliOptions& options);
