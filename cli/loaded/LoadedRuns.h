// The loaded command's runs (--repeat): the chase under load measured again and again, each
// run in turn, and the runs merged into one report.
#pragma once

#include <functional>
#include <vector>

#include "cli/runs/RunFigures.h"
#include "engine/latency/LoadedLatency.h"

struct LoadedRuns
{
    int runs = 0;
    LoadedLatency merged;  // each figure: the median of the runs' (of p10 and p90 too)
    // Per step, the no-load step first and then the loaded ones in order: each run's value.
    std::vector<RunValues> latencyNs;
    std::vector<RunValues> hugeNs;
    std::vector<RunValues> bandwidthMiBs;
};

// The first run's processors, kernel and blocks; each step's figures the median of the runs'
// at the same position (a figure a run did not measure is NaN there and left out); each
// warning once, in the order first given. The runs must all be measured.
LoadedRuns MergeLoadedRuns(const std::vector<LoadedLatency>& runs);

// Measures 'request' 'runs' times on 'threads', one run after the other, 'runStarting(run,
// runs)' (run from 0) before each; stops at the first run that measured nothing and gives
// that run's refusal in 'failed'.
LoadedRuns RepeatLoadedLatency(const LoadedRequest& request, int runs, const LatencyThreads& threads,
                               const std::function<void(int run, int runs)>& runStarting, LoadedLatency& failed);
