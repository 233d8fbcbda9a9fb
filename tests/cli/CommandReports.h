// Every measuring command's result as its own writer builds it, from a small fixture of
// measured values: the reports that the range check and the report page read back.
#pragma once

#include <string>
#include <vector>

#include "report/ResultRecord.h"

struct CommandReport
{
    std::string command;  // "sweep", "scan", "loaded", ...
    ResultRecord record;
};

// One report per command, two runs each (numa: one), with the edge values a writer does
// write: a load that moved nothing, a huge-page latency above the small-page one (a TLB share
// below 0), threads that started at once, a 0 ms reading.
std::vector<CommandReport> EveryCommandsReport();
