// The error line on standard error.
#include "cli/CliExit.h"

#include "cli/ConsoleStreams.h"
#include "cli/text/Utf8.h"

void SayOnError(const std::string& line)
{
    WriteUtf8(StdStream::Error, "tarvolen-cli: " + line + "\n");
}

std::string QuotedPath(const std::string& path)
{
    return "\"" + ValidUtf8(path) + "\"";
}
