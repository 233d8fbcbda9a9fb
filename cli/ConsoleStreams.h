// Standard output and standard error as UTF-8, whatever they are connected to.
#pragma once

#include <string>

enum class StdStream
{
    Output,
    Error,
};

// Once at start-up. On Windows both streams are switched to binary mode, so the program
// writes the same bytes ('\n' line ends) on every platform; elsewhere SIGPIPE is ignored.
void PrepareStandardStreams();

// Writes UTF-8 text. A Windows console gets it as UTF-16 (WriteConsoleW), so it shows right
// whatever the console's code page; files, pipes and terminals elsewhere get the bytes.
// False when the text could not be written whole. A pipe whose reader has closed it counts
// as written: the rest is dropped without a word, as "| head" expects.
bool WriteUtf8(StdStream stream, const std::string& utf8);

// True when the stream is an interactive terminal (a console window on Windows).
bool IsTerminal(StdStream stream);
