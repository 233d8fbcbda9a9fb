// The machine's model as reports write it: the "topology" object of the "machine" section
// and its lines at the head of text reports.
#pragma once

#include <string>

#include "engine/machine/MachineTopology.h"
#include "report/ReportValue.h"

// Processors, the allowed ones, packages, cores, threads a core, each cache level with its
// instances (the processors of each), NUMA nodes with memory, kinds of core.
ReportValue TopologyValue(const MachineTopology& topology);

// "topology:", "sharing:", "nodes:" and, on hybrid processors, "kinds:" lines, labels padded
// to 'width'; each ends with '\n'.
std::string TopologyText(const MachineTopology& topology, size_t width);

// "48 KiB", "32 MiB", "100 bytes": the largest binary unit that divides the size.
std::string BinarySize(uint64_t bytes);
