// The machine's model as reports write it: the "topology" object of the "machine" section
// and its lines at the head of text reports.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/machine/MachineTopology.h"
#include "report/ReportValue.h"

// Processors, the allowed ones, packages, cores, threads a core, each cache level with its
// instances (the processors of each), NUMA nodes with memory, kinds of core.
ReportValue TopologyValue(const MachineTopology& topology);

// The "topology:", "sharing:", "nodes:" and, on hybrid processors, "kinds:" lines as label
// and text, for the machine's lines to lay out (and escape) as their own.
std::vector<std::pair<std::string, std::string>> TopologyLines(const MachineTopology& topology);

// "48 KiB", "32 MiB", "100 bytes": the largest binary unit that divides the size.
std::string BinarySize(uint64_t bytes);
