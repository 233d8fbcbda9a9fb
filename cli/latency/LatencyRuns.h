// The latency command's runs (--repeat): the sweep measured again and again, the runs taking
// turns at each size, and merged into one report.
#pragma once

#include <functional>
#include <string>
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

// Measures 'request' 'runs' times, interleaved: each size (and page size) in every run in
// turn before the next; 'runStarting(run, runs, size)' (run from 0; size as "16 KB in small
// pages") is called before each run's turn at a size, and 'turnDone', where given, after it:
// LatencySweepTurns(request, runs) turns in all.
using LatencyRunStarting = std::function<void(int run, int runs, const std::string& size)>;
LatencyRuns RepeatLatencySweep(const LatencySweepRequest& request, int runs, const LatencyRunStarting& runStarting,
                               const std::function<void()>& turnDone = {});
int LatencySweepTurns(const LatencySweepRequest& request, int runs);
