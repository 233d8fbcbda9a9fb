// The rate while every thread streams: of a timed call of several threads, only what each
// moved inside the window in which all of them were running their kernel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One call of the kernel within a thread's timed call: 'passes' over the slice of 'bytes'
// from 'offset' of each of its blocks.
struct SubCall
{
    size_t offset;
    size_t bytes;
    uint64_t passes;
};

// A timed call of 'passes' over blocks of 'blockBytes' (whole steps of 'stepBytes') as about
// 'subCalls' sub-calls, in order: the passes split nearly evenly where there are at least
// that many, else each pass cut into slices of whole steps. None is empty; they move what
// the one call would, in its order.
std::vector<SubCall> PlanSubCalls(uint64_t passes, size_t blockBytes, size_t stepBytes, unsigned subCalls);

// One thread's timed call, cut into sub-calls with the precise clock read between them:
// sub-call i moved blockBytes[i] (its slice times its passes) from boundaryNs[i] to
// boundaryNs[i + 1].
struct SubCallTimes
{
    std::vector<uint64_t> boundaryNs;  // one more than blockBytes
    std::vector<uint64_t> blockBytes;
};

// The window from the latest first boundary to the earliest last one, and the block bytes of
// all threads inside it: whole for a sub-call within it, in proportion to its time for one
// an edge cuts (its rate taken as even within it).
struct StreamingWindow
{
    uint64_t ns = 0;         // 0: the threads never all ran at once
    double blockBytes = 0;   // summed over the threads
};

StreamingWindow StreamingWindowOf(const std::vector<SubCallTimes>& threads);

// MiB/s (MiB = 2^20 bytes) of the window's block bytes, each moving 'kernelBytesPerByte'
// (what the kernel reads and writes per byte of a block); NaN when there is no window.
double StreamingMiBs(const StreamingWindow& window, double kernelBytesPerByte);
