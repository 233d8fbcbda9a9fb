// Repeating the latency sweep and merging its runs row by row.
#include "cli/latency/LatencyRuns.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/statistics/SampleSummary.h"

namespace {

// Measures a sweep several times and folds the runs into one. RepeatLatencySweep splits the
// request into parts of one size and one page size, gives each run its turn at a part, and
// collects the parts in one sweep per run. MergeLatencyRuns then matches rows across the runs by
// size, page size and chains, not by position, because a run may lack rows. It keeps each run's
// values beside the medians, index for index with the merged rows.
bool SameRow(const LatencyRow& a, const LatencyRow& b)
{
    return a.sizeKB == b.sizeKB && a.hugePages == b.hugePages && a.chains == b.chains;
}

// Returns the first match, or nullptr when this run has no such row. The pointer refers into
// 'sweep' and lasts only as long as its rows do.
const LatencyRow* FindRow(const LatencySweep& sweep, const LatencyRow& like)
{
    for (const LatencyRow& row : sweep.rows)
        if (SameRow(row, like))
            return &row;
    return nullptr;
}

}  // namespace

LatencyRuns MergeLatencyRuns(const std::vector<LatencySweep>& runs)
{
    LatencyRuns merged;
    merged.runs = static_cast<int>(runs.size());
    // Must come before the search for the fullest run, which would dereference the end of an empty
    // list.
    if (runs.empty())
        return merged;
    // On a tie the earliest run is taken. A row that only a shorter run holds does not reach the
    // result.
    const LatencySweep& fullest = *std::max_element(
        runs.begin(), runs.end(),
        [](const LatencySweep& a, const LatencySweep& b) { return a.rows.size() < b.rows.size(); });
    merged.merged.pagesRequested = runs.front().pagesRequested;
    for (const LatencySweep& run : runs) {
        merged.merged.hugeObtained = merged.merged.hugeObtained || run.hugeObtained;
        AddEachOnce(merged.merged.warnings, run.warnings);
    }
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (const LatencyRow& skeleton : fullest.rows) {
        RunValues ns, misses;
        for (const LatencySweep& run : runs) {
            const LatencyRow* row = FindRow(run, skeleton);
            // A missing row still takes its place, so position i stays run i. Values of 80, none,
            // 84 and 90 are kept as 80, NaN, 84, 90, and the median is that of the three real
            // ones, 84.
            ns.push_back(row ? row->nsPerLoad : kNaN);
            misses.push_back(row ? row->missesInFlight : kNaN);
        }
        // Fields that are not merged, such as the huge page size and the loads per round, are
        // those of the fullest run.
        LatencyRow row = skeleton;
        row.nsPerLoad = MedianOf(ns);
        row.missesInFlight = MedianOf(misses);
        merged.merged.rows.push_back(row);
        merged.nsPerLoad.push_back(ns);
        merged.missesInFlight.push_back(misses);
    }
    return merged;
}

int LatencySweepTurns(const LatencySweepRequest& request, int runs)
{
    // Must agree with the loops of RepeatLatencySweep, which report one step per pass: both page
    // sizes, 3 sizes and 5 runs give 2 * 3 * 5 = 30.
    const int pageSizes = request.pages == PageSizes::Both ? 2 : 1;
    return pageSizes * static_cast<int>(request.sizesKB.size()) * runs;
}

LatencyRuns RepeatLatencySweep(const LatencySweepRequest& request, int runs, const LatencyRunStarting& runStarting,
                               const std::function<void()>& turnDone)
{
    // Size by size, each run in turn: a machine that drifts (a clock speeding up, a neighbour's
    // load) shifts every run alike rather than the last ones.
    std::vector<LatencySweep> sweeps(static_cast<size_t>(runs));
    for (PageSizes pages : {PageSizes::Small, PageSizes::Huge}) {
        if (request.pages != PageSizes::Both && request.pages != pages)
            continue;
        for (int kb : request.sizesKB)
            for (int run = 0; run < runs; ++run) {
                if (runStarting)
                    runStarting(run, runs, std::to_string(kb) + " KB in " + PageSizesName(pages) + " pages");
                LatencySweepRequest part = request;
                // Narrows the copy to one size and one page size; the chains and the huge-block
                // mapper stay as requested.
                part.pages = pages;
                part.sizesKB = {kb};
                const LatencySweep measured = RunLatencySweep(part);
                LatencySweep& sweep = sweeps[static_cast<size_t>(run)];
                sweep.hugeObtained = sweep.hugeObtained || measured.hugeObtained;
                sweep.rows.insert(sweep.rows.end(), measured.rows.begin(), measured.rows.end());
                // The same warning may pile up here from several sizes; the merge reduces it to
                // one.
                sweep.warnings.insert(sweep.warnings.end(), measured.warnings.begin(), measured.warnings.end());
                if (turnDone)
                    turnDone();
            }
    }
    // Each part was asked for a single page size, so the name of the whole request is set here,
    // before the merge copies it from the first run.
    for (LatencySweep& sweep : sweeps)
        sweep.pagesRequested = PageSizesName(request.pages);
    return MergeLatencyRuns(sweeps);
}
