// tarvolen-cli: the console runner over the measurement engine.
#include <cstdio>
#include <new>

#include "cli/CliApp.h"
#include "cli/CliExit.h"

int main(int argc, char** argv)
{
    try {
        return RunCli(argc, argv);
    } catch (const std::bad_alloc&) {
        // Fixed bytes: building a message could need the memory that ran out.
        std::fputs("tarvolen-cli: out of memory\n", stderr);
        std::fflush(stderr);
        return kExitIncomplete;
    }
}
