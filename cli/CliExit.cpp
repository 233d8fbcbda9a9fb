// The error line on standard error.
#include "cli/CliExit.h"

#include "cli/ConsoleStreams.h"

void SayOnError(const std::string& line)
{
    WriteUtf8(StdStream::Error, "tarvolen-cli: " + line + "\n");
}
