// The run as it started: its command line and start time, taken once when the runner starts,
// and the machine it runs on, read once when a report first asks for it.
#pragma once

#include <string>

#include "engine/machine/MachineDescription.h"
#include "engine/machine/ProcessorInfo.h"

// The arguments as one line (an argument holding a space or a quote is quoted), the program's
// name without its folder; and now as the start time.
void RecordRunStart(int argc, const char* const* argv);

// The command line as RecordRunStart joined it: "tarvolen-cli cache --l1 1".
std::string JoinCommandLine(int argc, const char* const* argv);

// This machine with the recorded command line and start time (now, and no command line, when
// none was recorded), and what the processor reports of its caches. Read on the first call.
struct ThisRunMachine
{
    MachineDescription description;
    ProcessorInfo processor;
};
const ThisRunMachine& ThisMachine();
