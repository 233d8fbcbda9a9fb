// The window every thread streams in, and the passes that lie inside it.
#include "engine/bandwidth_run/StreamingWindow.h"

#include <algorithm>
#include <limits>

StreamingWindow StreamingWindowOf(const std::vector<SubCallTimes>& threads)
{
    StreamingWindow window;
    if (threads.empty())
        return window;
    uint64_t from = 0, to = std::numeric_limits<uint64_t>::max();
    for (const SubCallTimes& t : threads) {
        if (t.boundaryNs.size() != t.passes.size() + 1 || t.passes.empty())
            return window;
        from = std::max(from, t.boundaryNs.front());
        to = std::min(to, t.boundaryNs.back());
    }
    if (to <= from)
        return window;
    window.ns = to - from;
    for (const SubCallTimes& t : threads)
        for (size_t i = 0; i < t.passes.size(); ++i) {
            const uint64_t start = t.boundaryNs[i], end = t.boundaryNs[i + 1];
            const uint64_t inFrom = std::max(start, from), inTo = std::min(end, to);
            if (inTo <= inFrom || end <= start)
                continue;
            window.passes += static_cast<double>(t.passes[i]) * static_cast<double>(inTo - inFrom) /
                             static_cast<double>(end - start);
        }
    return window;
}

double StreamingMiBs(const StreamingWindow& window, double bytesPerThreadPass)
{
    if (window.ns == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return window.passes * bytesPerThreadPass / (1024.0 * 1024.0) / (static_cast<double>(window.ns) * 1e-9);
}

std::vector<uint64_t> SplitPasses(uint64_t passes, unsigned subCalls)
{
    std::vector<uint64_t> split;
    if (subCalls == 0)
        return split;
    uint64_t done = 0;
    for (unsigned i = 1; i <= subCalls; ++i) {
        const uint64_t upTo = passes / subCalls * i + passes % subCalls * i / subCalls;
        if (upTo > done)
            split.push_back(upTo - done);
        done = upTo;
    }
    return split;
}
