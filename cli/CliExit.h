// How tarvolen-cli ends: its exit codes, and the one line on standard error that says why.
#pragma once

#include <string>

const int kExitDone = 0;
const int kExitIncomplete = 1;  // a measurement could not be completed, or output could not
                                // be written
const int kExitBadInput = 2;    // nothing was run

// One line on standard error after the program's name: "tarvolen-cli: " + line, escaped
// (cli/text/TerminalText.h) so that it stays one visible line.
void SayOnError(const std::string& line);
