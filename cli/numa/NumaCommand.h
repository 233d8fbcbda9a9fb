// tarvolen-cli numa: idle latency and read bandwidth between every pair of NUMA nodes.
#pragma once

#include "cli/CommandLine.h"

// Refuses (one line, kExitBadInput, nothing measured) a node the machine lacks, one without an
// allowed processor, one named twice or more threads than a node has; else measures every
// pair of nodes and writes the report and the chart. kExitIncomplete when memory or a thread
// could not be had.
int RunNumaCommand(const CliOptions& options);
