// tarvolen-cli: the console runner over the measurement engine.
#include "cli/CliApp.h"

int main(int argc, char** argv)
{
    return RunCli(argc, argv);
}
