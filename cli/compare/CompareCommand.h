// tarvolen-cli compare A.json B.json [C.json ...]: reads the reports, writes the comparison
// (two) or the group's (three or more), and the overlay chart.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/InputFiles.h"
#include "engine/statistics/RegressionGate.h"
#include "report/JsonReader.h"

// What compare is asked: the command line's part that it reads.
struct CompareRequest
{
    std::vector<std::string> files;
    CliFormat format = CliFormat::Text;
    RegressionGate gate;
    std::string chartPath;  // "" for none
    std::string junitPath;  // the gate's verdicts as JUnit XML, "" for none
    int chartWidth = kChartWidthDefault;
    int chartHeight = kChartHeightDefault;
};

CompareRequest CompareRequestOf(const CliOptions& options);

// Runs compare: the comparison on standard output. A file that cannot be read, is not a
// report, reports of different tests or parameters, or a gate with no interval to judge give
// one line on standard error and kExitBadInput; a figure the gate fails gives a line on
// standard error each and kExitIncomplete, after the comparison is written.
int RunCompare(const CompareRequest& request);

int RunCompareCommand(const CliOptions& options);
