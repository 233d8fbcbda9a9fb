// tarvolen-cli bandwidth: checks what was asked, measures the kernels, writes the report and
// the chart.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "engine/machine/Placement.h"
#include "engine/ProcessorFeatures.h"
#include "engine/bandwidth_run/BandwidthSurvey.h"
#include "engine/memory/FreshMemory.h"

// What the command takes from the command line.
struct BandwidthOptions
{
    std::vector<std::string> kernels;  // empty: every available
    std::vector<int> sizesKB;          // empty: from the levels
    int threads = 1;
    bool allThreads = false;           // --threads all
    bool threadsGiven = false;  // --threads stood on the line (--peak's default is all)
    bool peak = false;
    Placement placement;               // --placement; checked against the machine when planned
    int runs = 1;
    int chartWidth = kChartWidthDefault;
    int chartHeight = kChartHeightDefault;
    uint64_t minimumNs = kBandwidthMinimumNs;
};

// The plan for these options on a machine with these features, room and processors, or one
// sentence saying why nothing may be measured (unknown kernel, a kernel the processor lacks,
// sizes out of range). --threads all takes every processor; so does --peak without --threads.
std::string PlanBandwidth(const BandwidthOptions& options, const ProcessorFeatures& features,
                          MemoryRoom room, int processors, BandwidthPlan& plan);

// One progress line for a measurement.
std::string BandwidthProgressLine(const BandwidthSample& sample);

// Refuses (one line, kExitBadInput) or measures, then writes the report and the chart.
// kExitIncomplete when some blocks could not be had or an output could not be written. The
// output stage reads 'line', the command line's options (--format, --chart and the others).
int RunBandwidth(const BandwidthOptions& options, const CliOptions& line);

// RunBandwidth with the command line's options.
int RunBandwidthCommand(const CliOptions& options);
