// This machine's model, read through the system's own reader (hwloc on Linux, the Windows
// API on Windows).
#pragma once

#include "engine/machine/MachineTopology.h"

// Reads it now. Never empty: without the system's topology it holds at least the
// processors this process may run on.
MachineTopology ReadMachineTopology();

// Read once, on the first call; every processor count of the program comes from it. The
// first call belongs to the thread that starts the others, before any is pinned.
const MachineTopology& ThisMachineTopology();
