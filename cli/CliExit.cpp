// The error line on standard error.
#include "cli/CliExit.h"

#include "cli/ConsoleStreams.h"
#include "cli/text/TerminalText.h"

void SayOnError(const std::string& line)
{
    // Escaped whole: a line break or an escape sequence from a file name, an argument or a
    // report can neither forge a second line nor take over the terminal.
    WriteUtf8(StdStream::Error, "tarvolen-cli: " + TerminalText(line) + "\n");
}

std::string QuotedPath(const std::string& path)
{
    return "\"" + TerminalText(path) + "\"";
}
