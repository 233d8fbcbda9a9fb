// tarvolen-cli from the arguments to the exit code.
#pragma once

#include "cli/CliExit.h"

// Reads the arguments, runs the command, writes the report on standard output and progress,
// warnings and errors on standard error. Returns the exit code (cli/CliExit.h).
int RunCli(int argc, const char* const* argv);
