// Runs a scan: two fresh blocks for the largest size (per thread), touched once, then at every
// size the copy bandwidth and the load latency, each measured 'runs' times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "cli/runs/FreshMemory.h"
#include "cli/scan/ScanReport.h"
#include "cli/scan/ScanServices.h"
#include "cli/threads/ProcessorAffinity.h"

struct ScanRequest
{
    int fromKB;
    int toKB;
    int stepsPerDoubling;
    int runs;
};

// How many of the (ascending) sizes leave the blocks of each (two per thread) within half of
// the available physical memory and half of the free address space, where those are known.
size_t SizesThatFit(const std::vector<uint32_t>& sizesKB, MemoryRoom room, int threads);

// Measures every size of the request, smallest first, and after each (outside any timed
// interval) calls onProgress with the report so far. The top is lowered to what memory
// allows, with a warning saying so before the first size is measured; when not even the
// smallest size can be had, the report is incomplete and has no points. The levels are left
// to DescribeScanLevels.
//
// With one element in 'services' everything runs in the calling thread. With more, the copy
// runs in one thread per element at once, each with its own services and blocks, pinned by
// 'pin' (when set), and its figures are the aggregate (all threads' megabytes over the span
// from the first start to the last end) with each thread's own time kept beside; the latency
// stays one chain, walked in the first thread.
ScanReport RunScan(const ScanRequest& request, const std::vector<ScanServices*>& services,
                   const ThreadPinning& pin,
                   const std::function<void(const ScanReport&)>& onProgress);

// RunScan in the calling thread alone.
ScanReport RunScan(const ScanRequest& request, ScanServices& services,
                   const std::function<void(const ScanReport&)>& onProgress);

// RunScan with the system's services on this machine: one per thread, each thread pinned to a
// processor of its own.
ScanReport RunScanOnThisMachine(const ScanRequest& request, int threads,
                                const std::function<void(const ScanReport&)>& onProgress);
