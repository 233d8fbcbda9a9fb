// Repeating the loaded measurement and merging its runs step by step.
#include "cli/loaded/LoadedRuns.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/statistics/SampleSummary.h"

namespace {

// Marks a run that has no value for a step, so that a value's place in a list still tells which
// run it came from.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

LoadedRuns MergeLoadedRuns(const std::vector<LoadedLatency>& runs)
{
    LoadedRuns merged;
    merged.runs = static_cast<int>(runs.size());
    // Without runs there is no first run to copy; the result then has a run count of 0 and empty
    // lists.
    if (runs.empty())
        return merged;
    merged.merged = runs.front();
    // Emptied so that the first run's warnings pass through AddEachOnce like those of the others.
    merged.merged.warnings.clear();
    for (const LoadedLatency& run : runs)
        AddEachOnce(merged.merged.warnings, run.warnings);

    // The first run sets the number of steps, plus one for the no-load step. Further steps of a
    // longer run are ignored, and a shorter run counts as missing where it has none.
    const size_t steps = runs.front().steps.size() + 1;
    for (size_t s = 0; s < steps; ++s) {
        const auto stepOf = [s](const LoadedLatency& run) -> const LoadedStep* {
            if (s == 0)
                return &run.idle;
            return s - 1 < run.steps.size() ? &run.steps[s - 1] : nullptr;
        };
        std::vector<const SampleSpread*> small, huge;
        RunValues bandwidth, bytes, window;
        for (const LoadedLatency& run : runs) {
            const LoadedStep* step = stepOf(run);
            small.push_back(step ? &step->smallNs : nullptr);
            huge.push_back(step ? &step->hugeNs : nullptr);
            bandwidth.push_back(step ? step->bandwidthMiBs : kNaN);
            bytes.push_back(step ? static_cast<double>(step->bytesMoved) : kNaN);
            window.push_back(step ? step->windowMs : kNaN);
        }
        LoadedStep& into = s == 0 ? merged.merged.idle : merged.merged.steps[s - 1];
        // The new last list must exist before MergedSpread is handed a reference to it.
        merged.latencyNs.emplace_back();
        merged.hugeNs.emplace_back();
        into.smallNs = MergedSpread(small, merged.latencyNs.back());
        into.hugeNs = MergedSpread(huge, merged.hugeNs.back());
        into.bandwidthMiBs = MedianOf(bandwidth);
        // The median is taken on doubles and rounded back to whole bytes. The first run has every
        // step visited here, so at least one value is a number.
        into.bytesMoved = static_cast<uint64_t>(std::llround(MedianOf(bytes)));
        into.windowMs = MedianOf(window);
        merged.bandwidthMiBs.push_back(bandwidth);
    }
    return merged;
}

LoadedRuns RepeatLoadedLatency(const LoadedRequest& request, int runs, const LatencyThreads& threads,
                               const std::function<void(int run, int runs)>& runStarting, LoadedLatency& failed)
{
    std::vector<LoadedLatency> measured;
    for (int run = 0; run < runs; ++run) {
        if (runStarting)
            runStarting(run, runs);
        LoadedLatency loaded = MeasureLoadedLatency(request, threads);
        // One failed run discards the runs measured before it: the caller gets a run count of 0
        // and finds the reason in 'failed', which is not written otherwise.
        if (!loaded.measured) {
            failed = loaded;
            return LoadedRuns();
        }
        measured.push_back(loaded);
    }
    return MergeLoadedRuns(measured);
}
