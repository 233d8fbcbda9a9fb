// The window every thread streams in, and the bytes that lie inside it.
#include "engine/bandwidth_run/StreamingWindow.h"

#include <algorithm>
#include <limits>

#include "engine/statistics/MiBPerSecond.h"

// Cuts a timed call into sub-calls, and from their measured times works out the rate while all
// threads ran together. PlanSubCalls gives the pieces, StreamingWindowOf intersects the threads'
// time spans and sums the bytes inside, and StreamingMiBs turns that into a rate. Finer pieces
// leave less to estimate at the window's edges.
std::vector<SubCall> PlanSubCalls(uint64_t passes, size_t blockBytes, size_t stepBytes, unsigned subCalls)
{
    std::vector<SubCall> plan;
    if (passes == 0 || blockBytes == 0 || subCalls == 0)
        return plan;
    if (passes >= subCalls) {
        uint64_t done = 0;
        for (unsigned i = 1; i <= subCalls; ++i) {
            // Quotient and remainder are scaled apart, which avoids the large product passes * i.
            // Ten passes in 4 sub-calls end at 2, 5, 7 and 10.
            const uint64_t upTo = passes / subCalls * i + passes % subCalls * i / subCalls;
            if (upTo > done)
                plan.push_back({0, blockBytes, upTo - done});
            done = upTo;
        }
        return plan;
    }
    // Too few passes to tell where a window edge falls: a pass of a block in main memory
    // lasts milliseconds.
    const uint64_t steps = stepBytes > 0 ? blockBytes / stepBytes : 1;
    // Rounded up: 3 passes for 8 sub-calls give 3 slices each, 9 in all, but never more slices
    // than steps.
    const uint64_t slices = std::min<uint64_t>((subCalls + passes - 1) / passes, steps);
    const size_t step = stepBytes > 0 ? stepBytes : blockBytes;
    for (uint64_t pass = 0; pass < passes; ++pass) {
        size_t from = 0;
        for (uint64_t i = 1; i <= slices; ++i) {
            // The last slice ends at the block's end, whatever the division dropped.
            const size_t to = i == slices ? blockBytes : static_cast<size_t>(steps * i / slices) * step;
            if (to > from)
                plan.push_back({from, to - from, 1});
            from = to;
        }
    }
    return plan;
}

StreamingWindow StreamingWindowOf(const std::vector<SubCallTimes>& threads)
{
    StreamingWindow window;
    if (threads.empty())
        return window;
    uint64_t from = 0, to = std::numeric_limits<uint64_t>::max();
    for (const SubCallTimes& t : threads) {
        // One thread with incomplete times voids the whole window, as its span is unknown.
        if (t.boundaryNs.size() != t.blockBytes.size() + 1 || t.blockBytes.empty())
            return window;
        from = std::max(from, t.boundaryNs.front());
        to = std::min(to, t.boundaryNs.back());
    }
    if (to <= from)
        return window;
    window.ns = to - from;
    for (const SubCallTimes& t : threads)
        for (size_t i = 0; i < t.blockBytes.size(); ++i) {
            const uint64_t start = t.boundaryNs[i], end = t.boundaryNs[i + 1];
            const uint64_t inFrom = std::max(start, from), inTo = std::min(end, to);
            if (inTo <= inFrom || end <= start)
                continue;
            // A sub-call of 1000 bytes in 100 ns with 25 ns inside counts 250 bytes.
            window.blockBytes += static_cast<double>(t.blockBytes[i]) * static_cast<double>(inTo - inFrom) /
                                 static_cast<double>(end - start);
        }
    return window;
}

double StreamingMiBs(const StreamingWindow& window, double kernelBytesPerByte)
{
    return MiBPerSecond(window.blockBytes * kernelBytesPerByte, static_cast<double>(window.ns));
}
