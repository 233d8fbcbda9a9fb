// tarvolen-cli loaded: latency of one chase while the other processors stream.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "engine/latency/LoadedLatency.h"

// The loaded command's own options, as the command line gives them.
struct LoadedArguments
{
    int loadThreads = 0;      // 0: one per processor left beside the chase
    std::string kernel;       // "": the widest read kernel that runs here
    bool smallPages = true;
    bool hugePages = false;
};

// What the loaded command runs; 'refusal' is set (one line) when it cannot run: one
// processor, more load threads than processors beside the chase, an unknown or unavailable
// kernel.
struct LoadedPlan
{
    LoadedRequest request;
    std::string refusal;
};

LoadedPlan PlanLoaded(const LoadedArguments& arguments, const std::vector<int>& allowedProcessors,
                      const ProcessorFeatures& features);
LoadedArguments LoadedArgumentsOf(const CliOptions& options);

// Runs it: progress and warnings on standard error, the report on standard output, the chart
// into its file. kExitBadInput before measuring when the plan is refused.
int RunLoadedCommand(const CliOptions& options);
