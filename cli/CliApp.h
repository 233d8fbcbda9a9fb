// tarvolen-cli from the arguments to the exit code.
#pragma once

#include <functional>
#include <string>

// Exit codes.
const int kExitDone = 0;
const int kExitIncomplete = 1;  // a measurement could not be made, or output failed
const int kExitBadInput = 2;    // nothing was run

// Reads the arguments, runs the command, writes the report on standard output and progress,
// warnings and errors on standard error. Returns the exit code.
int RunCli(int argc, const char* const* argv);

// One line on standard error after the program's name: "tarvolen-cli: " + line.
void SayOnError(const std::string& line);

// Writes the report on standard output and, when chartPath is set, the chart that chartSvg
// makes into that file (chartSvg is not called otherwise). kExitDone, or kExitIncomplete
// with a line on standard error for each that could not be written.
int WriteReportAndChart(const std::string& report, const std::string& chartPath,
                        const std::function<std::string()>& chartSvg);
