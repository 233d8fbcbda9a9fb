// The c2c command's runs (--repeat): the matrix measured again and again, each run in turn,
// and the runs merged into one matrix.
#pragma once

#include <functional>
#include <vector>

#include "cli/runs/RunFigures.h"
#include "engine/latency/CoreToCoreMatrix.h"

struct C2cRuns
{
    int runs = 0;
    CoreToCoreMatrix merged;  // each pair's figures: the median of the runs' (of p10 and p90 too)
    // [from][to]: each run's median, lock cmpxchg and store/load; NaN where not measured.
    std::vector<std::vector<RunValues>> casNs;
    std::vector<std::vector<RunValues>> storeNs;
};

// The first run's processors; a pair is measured where any run measured it. The runs must
// be of the same processors.
C2cRuns MergeC2cRuns(const std::vector<CoreToCoreMatrix>& runs);

// Measures the matrix of 'asked' 'runs' times, one run after the other, 'runStarting(run,
// runs)' (run from 0) before each; stops at the first run that is not measured and gives it
// in 'failed'. The rest as MeasureCoreToCoreMatrix.
C2cRuns RepeatCoreToCoreMatrix(const std::vector<int>& asked, int samples, int roundTripsPerSample, int runs,
                               void (*afterPair)(const CoreToCoreLatency&), const LatencyThreads& threads,
                               const std::function<void(int run, int runs)>& runStarting,
                               CoreToCoreMatrix& failed);
