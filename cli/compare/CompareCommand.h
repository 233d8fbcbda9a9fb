// tarvolen-cli compare A.json B.json: reads both reports, writes the comparison.
#pragma once

#include <string>

#include "cli/CommandLine.h"

// Reads a whole file of at most JsonLimits().maxBytes; false, with 'error' one sentence naming the
// file, when it cannot be read or is larger.
bool ReadReportFile(const std::string& path, std::string& text, std::string& error);

// Runs the compare command of 'options': the comparison on standard output; a file that cannot
// be read, is not a report, or reports of different tests or parameters give one line on
// standard error and kExitBadInput.
int RunCompareCommand(const CliOptions& options);
