// tarvolen-cli from the arguments to the exit code.
#pragma once

// Exit codes.
const int kExitDone = 0;
const int kExitIncomplete = 1;  // a measurement could not be made, or output failed
const int kExitBadInput = 2;    // nothing was run

// Reads the arguments, runs the command, writes the report on standard output and progress,
// warnings and errors on standard error. Returns the exit code.
int RunCli(int argc, const char* const* argv);
