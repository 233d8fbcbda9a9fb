// Repeating the core-to-core matrix and merging its runs pair by pair.
#include "cli/c2c/C2cRuns.h"

namespace {

// Measures a core-to-core matrix several times and folds the runs into one, pair by pair.
// RepeatCoreToCoreMatrix collects the runs in order and hands them to MergeC2cRuns, which looks up
// each pair in every run through CellOf and has MergedSpread join the spreads. CellOf gives null
// both for a pair outside a run's cells and for one not measured, so that the merge treats the two
// alike.
const CoreToCoreLatency* CellOf(const CoreToCoreMatrix& run, size_t from, size_t to)
{
    if (from >= run.cells.size() || to >= run.cells[from].size() || !run.cells[from][to].measured)
        return nullptr;
    return &run.cells[from][to];
}

}  // namespace

C2cRuns MergeC2cRuns(const std::vector<CoreToCoreMatrix>& runs)
{
    C2cRuns merged;
    merged.runs = static_cast<int>(runs.size());
    if (runs.empty())
        return merged;
    merged.merged = runs.front();
    const size_t n = merged.merged.cells.size();
    // The matrix must be square: these rows are n wide, while the loop below runs over each cell
    // row's own length.
    merged.casNs.assign(n, std::vector<RunValues>(n));
    merged.storeNs.assign(n, std::vector<RunValues>(n));
    for (size_t from = 0; from < n; ++from)
        for (size_t to = 0; to < merged.merged.cells[from].size(); ++to) {
            std::vector<const SampleSpread*> cas, store;
            const CoreToCoreLatency* any = nullptr;
            for (const CoreToCoreMatrix& run : runs) {
                const CoreToCoreLatency* cell = CellOf(run, from, to);
                any = any ? any : cell;
                // A null holds the run's place, so that entry r of the list belongs to run r.
                cas.push_back(cell ? &cell->casNs : nullptr);
                store.push_back(cell ? &cell->storeNs : nullptr);
            }
            CoreToCoreLatency& into = merged.merged.cells[from][to];
            // The first run that measured the pair gives the cell's other fields; the two spreads
            // are then replaced by the merged ones.
            if (any)
                into = *any;
            into.casNs = MergedSpread(cas, merged.casNs[from][to]);
            into.storeNs = MergedSpread(store, merged.storeNs[from][to]);
        }
    return merged;
}

C2cRuns RepeatCoreToCoreMatrix(const std::vector<int>& asked, int samples, int roundTripsPerSample, int runs,
                               void (*afterPair)(const CoreToCoreLatency&), const LatencyThreads& threads,
                               const std::function<void(int run, int runs)>& runStarting,
                               CoreToCoreMatrix& failed)
{
    std::vector<CoreToCoreMatrix> measured;
    for (int run = 0; run < runs; ++run) {
        if (runStarting)
            runStarting(run, runs);
        CoreToCoreMatrix matrix = MeasureCoreToCoreMatrix(asked, samples, roundTripsPerSample, afterPair, threads);
        if (!matrix.measured) {
            failed = matrix;
            // The runs measured so far are dropped, and the caller gets a result with runs = 0.
            return C2cRuns();
        }
        measured.push_back(matrix);
    }
    return MergeC2cRuns(measured);
}
