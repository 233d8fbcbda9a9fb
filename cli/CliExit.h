// How tarvolen-cli ends: its exit codes, and the one line on standard error that says why.
#pragma once

#include <string>

const int kExitDone = 0;
const int kExitIncomplete = 1;  // a measurement could not be completed, output could not be
                                // written, or the memory ran out
const int kExitBadInput = 2;    // nothing was run

// One line on standard error after the program's name: "tarvolen-cli: " + line, escaped
// (cli/text/TerminalText.h) so that it stays one visible line.
void SayOnError(const std::string& line);

// A file name as messages show it: in double quotes, as valid UTF-8.
std::string QuotedPath(const std::string& path);
