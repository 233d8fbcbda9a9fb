// The rate while every thread streams: of a timed call of several threads, only what each
// moved inside the window in which all of them were running their kernel.
#pragma once

#include <cstdint>
#include <vector>

// One thread's timed call, cut into sub-calls of the kernel with the precise clock read
// between them: sub-call i ran passes[i] passes from boundaryNs[i] to boundaryNs[i + 1].
struct SubCallTimes
{
    std::vector<uint64_t> boundaryNs;  // one more than passes
    std::vector<uint64_t> passes;
};

// The window from the latest first boundary to the earliest last one, and the passes of all
// threads inside it: whole for a sub-call within it, in proportion to its time for one an
// edge cuts (a pass rate taken as even within one sub-call).
struct StreamingWindow
{
    uint64_t ns = 0;      // 0: the threads never all ran at once
    double passes = 0;    // summed over the threads
};

StreamingWindow StreamingWindowOf(const std::vector<SubCallTimes>& threads);

// MiB/s (MiB = 2^20 bytes) of 'bytesPerThreadPass' for every pass inside the window; NaN
// when there is no window.
double StreamingMiBs(const StreamingWindow& window, double bytesPerThreadPass);

// Where 'passes' are cut into at most 'subCalls' sub-calls of nearly equal passes, none empty:
// the passes of each.
std::vector<uint64_t> SplitPasses(uint64_t passes, unsigned subCalls);
