// Every measuring command's result as its own writer builds it, from a small fixture of
// measured values: the reports that the range check and the report page read back.
#pragma once

#include <string>
#include <vector>

#include "engine/latency/CoreToCoreMatrix.h"
#include "engine/latency/SampleSpread.h"
#include "report/ResultRecord.h"

struct CommandReport
{
    std::string command;  // "sweep", "scan", "loaded", ...
    ResultRecord record;
};

// A spread of 'count' rounds around 'median', one ns either side for p10 and p90.
SampleSpread SpreadAround(double median, size_t count);

// Processors 0 and 1, 'ns' one way by lock cmpxchg in both directions, twice that by
// store/load: one run of c2c.
CoreToCoreMatrix TwoProcessorsC2c(double ns);

// One report per command, two runs each (numa: one), with the edge values a writer does
// write: a load that moved nothing, a huge-page latency above the small-page one (a TLB share
// below 0), threads that started at once, a 0 ms reading.
std::vector<CommandReport> EveryCommandsReport();
