// Latency under load: one pinned thread chases a random chain in main memory while the
// other pinned threads stream through their own blocks with a bandwidth kernel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bandwidth/KernelTable.h"
#include "engine/latency/LatencyTeam.h"
#include "engine/pages/PageSizes.h"
#include "engine/latency/SampleSpread.h"

// The pauses between the load threads' bursts, from none (full load) to 20 us.
const std::vector<uint32_t>& LoadedDelaysNs();

// The chase's block: well beyond the last-level cache, so that every load goes to memory.
const size_t kLoadedChaseBytes = 128u << 20;
// Each load thread's block (per block of the kernel: a copy streams through two) unless the
// caller sizes it from the last-level cache (SizeLoadBlocks): bandwidth's least main memory.
const size_t kLoadedLoadBytes = 64u << 20;
// One burst of a load thread: this much of its block, then the pause.
const size_t kLoadedBurstBytes = 64u << 10;

struct LoadedRequest
{
    const KernelRow* kernel = nullptr;  // must be runnable here
    int loadThreads = 1;                // 1 .. the allowed processors - 1
    std::vector<uint32_t> delaysNs = LoadedDelaysNs();
    bool smallPages = true;             // chase a block in small pages
    bool hugePages = false;             // and/or one in huge pages
    size_t chaseBytes = kLoadedChaseBytes;
    size_t loadBytes = kLoadedLoadBytes;
    int rounds = 201;                   // timed chase rounds per step and page size
    double roundNs = 50e3;              // each about this long at no load
    uint64_t settleNs = 3000000;        // the load's time to reach its steady rate at each delay
    HugeBlockMapper mapHuge = MapHugePageBlock;  // the huge-page chase block's
};

struct LoadedStep
{
    uint32_t delayNs = 0;
    bool loaded = true;          // false: the load threads idle (the no-load reference)
    double bandwidthMiBs = 0;    // bytes the kernel moved in all load threads / the window;
                                 // NaN for a window without time
    uint64_t bytesMoved = 0;     // counted from the window's start reading to its end reading
    double windowMs = 0;         // the chase's timed rounds, both readings inside it
    SampleSpread smallNs;        // ns per load, chain in small pages (count 0: not measured)
    SampleSpread hugeNs;         // the same in huge pages
};

struct LoadedLatency
{
    bool measured = false;
    std::string refusal;               // why nothing was measured
    bool hugePagesRefused = false;     // the refusal: huge pages alone asked for, none granted
    bool threadsNotStarted = false;    // the refusal: the system could not start a thread
    std::vector<std::string> warnings;
    int chaseProcessor = -1;
    std::vector<int> loadProcessors;
    std::string kernel;
    size_t chaseBytes = 0;
    uint64_t loadBytes = 0;            // each load thread's blocks together
    uint64_t hugeBytes = 0;            // of the huge-page chase block, what the system granted
    size_t hugeMappedBytes = 0;
    LoadedStep idle;                   // no load threads at work
    std::vector<LoadedStep> steps;     // one per delay, in the request's order
};

// Why a request for 'loadThreads' load threads cannot run with these processors, or "".
std::string LoadedRefusal(int loadThreads, const std::vector<int>& allowedProcessors);

// The widest read kernel that runs here (the default load), or nullptr.
const KernelRow* WidestReadKernel(const ProcessorFeatures& features);

// Pins the chase to the first allowed processor and one load thread to each of the next
// 'loadThreads'; measures the chase alone, then under load at each delay. Each step lets the
// load settle, then counts the load threads' bytes over the chase's timed rounds: the counts
// are read inside the window's two clock readings, so that no byte moved outside it is
// counted (a whole burst a thread may be left out at either end). Only the
// chain kernel lies inside each timed round; the load threads' pauses are busy waits on the
// precise clock.
// The threads are a LatencyTeam's over the first loadThreads + 1 allowed processors: member
// 0 chases, the others load, each timing and mapping with its own services.
LoadedLatency MeasureLoadedLatency(const LoadedRequest& request, const LatencyThreads& threads);
LoadedLatency MeasureLoadedLatency(const LoadedRequest& request);

