// The latency command's runs (--repeat): the sweep measured again and again, each run in
// turn, and the runs merged into one report.
#pragma once

#include <functional>
#include <vector>

#include "cli/runs/RunFigures.h"
#include "engine/latency/LatencySweep.h"

struct LatencyRuns
{
    int runs = 0;
    LatencySweep merged;                    // each row's figures: the median of the runs
    std::vector<RunValues> nsPerLoad;       // per merged row: each run's value
    std::vector<RunValues> missesInFlight;
};

// The rows of the run with the most rows (a block that could not be had leaves rows out),
// each figure the median of the runs' values for the same size, pages and chains (a run
// without that row gives NaN and is left out of the median); each warning once, in the
// order first given.
LatencyRuns MergeLatencyRuns(const std::vector<LatencySweep>& runs);

// Measures 'request' 'runs' times, one run after the other; 'runStarting(run, runs)' (run
// from 0) is called before each.
LatencyRuns RepeatLatencySweep(const LatencySweepRequest& request, int runs,
                               const std::function<void(int run, int runs)>& runStarting);
