// tarvolen-cli: the console runner over the measurement engine.
#include "cli/CliApp.h"
#include "cli/runs/FreshMemory.h"

int main(int argc, char** argv)
{
    // Every block of 1 MB or more fresh from the system, as on Windows: runs then agree.
    UseFreshMappingsForLargeBlocks();
    return RunCli(argc, argv);
}
