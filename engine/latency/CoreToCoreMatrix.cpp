// Every ordered pair, one after the other.
#include "engine/latency/CoreToCoreMatrix.h"

#include <algorithm>


std::string CoreToCoreRefusal(const std::vector<int>& asked, const std::vector<int>& allowed)
{
    // An empty request stands for all allowed processors, so only their number can be wrong, and
    // the checks below have nothing to look at.
    if (asked.empty()) {
        if (allowed.size() < 2)
            return "c2c: this machine lets the program run on one processor only: no line can move "
                   "between two";
        return "";
    }
    if (asked.size() < 2)
        return "c2c: --processors needs at least two processors";
    for (size_t i = 0; i < asked.size(); ++i) {
        if (std::find(allowed.begin(), allowed.end(), asked[i]) == allowed.end())
            return "c2c: processor " + std::to_string(asked[i]) + " is not one this program may run on";
        // Searches only behind position i, so that an entry does not find itself. For 2,5,2 the
        // repeat is found at the first 2.
        if (std::find(asked.begin() + static_cast<long>(i) + 1, asked.end(), asked[i]) != asked.end())
            return "c2c: processor " + std::to_string(asked[i]) + " is listed twice";
    }
    return "";
}

CoreToCoreMatrix MeasureCoreToCoreMatrix(const std::vector<int>& asked, int samples, int roundTripsPerSample,
                                         void (*afterPair)(const CoreToCoreLatency&), const LatencyThreads& threads)
{
    CoreToCoreMatrix matrix;
    const std::vector<int> allowed = AllowedProcessorsOf(threads);
    matrix.refusal = CoreToCoreRefusal(asked, allowed);
    if (!matrix.refusal.empty())
        return matrix;
    matrix.processors = asked.empty() ? allowed : asked;
    const size_t n = matrix.processors.size();
    // The matrix gets its full size before the loop, so the reference to a cell stays valid and
    // cells not reached remain unmeasured.
    matrix.cells.assign(n, std::vector<CoreToCoreLatency>(n));
    for (size_t from = 0; from < n; ++from) {
        for (size_t to = 0; to < n; ++to) {
            CoreToCoreLatency& cell = matrix.cells[from][to];
            // Set before the diagonal is skipped, so that diagonal cells name their processor too
            // instead of keeping -1.
            cell.from = matrix.processors[from];
            cell.to = matrix.processors[to];
            if (from == to)
                continue;
            cell = MeasureCoreToCore(cell.from, cell.to, samples, roundTripsPerSample, threads);
            if (!cell.measured) {
                // The first pair that fails ends the run: earlier cells keep their results,
                // measured stays false, and afterPair is not called for the failed pair. A full
                // run over 8 processors takes 56 pairs.
                matrix.refusal = "c2c: " + cell.refusal;
                matrix.threadsNotStarted = cell.threadsNotStarted;
                return matrix;
            }
            if (afterPair)
                afterPair(cell);
        }
    }
    matrix.measured = true;
    return matrix;
}
