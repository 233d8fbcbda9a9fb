// A cache line between every ordered pair of a set of processors: one CoreToCoreLatency per
// pair, as a matrix.
#pragma once

#include <string>
#include <vector>

#include "engine/latency/CoreToCore.h"

struct CoreToCoreMatrix
{
    bool measured = false;
    std::string refusal;          // why nothing (or not every pair) was measured
    bool threadsNotStarted = false;  // the refusal: the system could not start a thread
    std::vector<int> processors;  // the rows' and columns' processors, in the order asked
    // cells[from][to]: from the row's processor to the column's; the diagonal is unmeasured.
    std::vector<std::vector<CoreToCoreLatency>> cells;
};

// Why the processors asked for ('asked'; empty: every allowed one) cannot be measured, or "":
// fewer than two, one given twice, or one this process may not run on.
std::string CoreToCoreRefusal(const std::vector<int>& asked, const std::vector<int>& allowed);

// Measures every ordered pair of 'asked' (empty: every allowed processor) with
// MeasureCoreToCore, one pair after the other. 'afterPair' (when set) is called after each.
// 'threads' (when given) as for MeasureCoreToCore.
CoreToCoreMatrix MeasureCoreToCoreMatrix(const std::vector<int>& asked, int samples, int roundTripsPerSample,
                                         void (*afterPair)(const CoreToCoreLatency&) = nullptr,
                                         const LatencyThreads& threads = LatencyThreads());
