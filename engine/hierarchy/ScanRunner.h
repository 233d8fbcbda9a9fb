// Runs a scan: fresh blocks for the largest size (per thread), touched once, then at every
// size the copy bandwidth and the load latency, each measured 'runs' times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/bandwidth/KernelTable.h"
#include "engine/hierarchy/ScanReport.h"
#include "engine/hierarchy/ScanTiming.h"
#include "engine/MeasurementServices.h"
#include "engine/pages/PageSizes.h"
#include "engine/threads/ProcessorAffinity.h"

struct ScanRequest
{
    int fromKB;
    int toKB;
    int stepsPerDoubling;
    int runs;
    uint64_t minimumNs = kScanMinimumNs;  // the shortest timed call that counts
    PageSizes pages = PageSizes::Small;   // the latency chain's pages (the copy's are small)
    HugeBlockMapper mapHuge = MapHugePageBlock;
    // The copy curve's kernel: nullptr for the ping-pong, else a table kernel that runs here,
    // one pass a repeat with the first block stored to and the second loaded (a triad loads
    // its second source from a third block, so each of its streams moves its own bytes).
    const KernelRow* kernel = nullptr;
};

// How many of the (ascending) sizes leave the blocks of each ('blocks' per thread) within half
// of the available physical memory and half of the free address space, where those are known.
size_t SizesThatFit(const std::vector<uint32_t>& sizesKB, MemoryRoom room, int threads,
                    size_t blocks = 2);

// Measures every size of the request, smallest first, and after each (outside any timed
// interval) calls onProgress with the report so far. The top is lowered to what memory
// allows, with a warning saying so before the first size is measured; when not even the
// smallest size can be had, the report is incomplete and has no points. The levels are left
// to DescribeScanLevels.
//
// The measuring threads are a thread team (ThreadTeam), one member per element of
// 'services'. With one, everything runs in the calling thread. With more, the copy runs in
// every member at once, each with its own services and fresh blocks, pinned by 'pin' (when
// set), and its figures are the total (all threads' megabytes over the slowest thread's own
// time) with the span, the start skew and each thread's own time kept beside, and one warning
// for the sizes whose starts lay too far apart; the latency stays one chain, walked in the
// first member.
//
// With huge pages asked for, the chain is walked once more at each size, in a block of huge
// pages of its own mapped by request.mapHuge (in the first member's thread); it counts only
// where the whole block came in huge pages, else the size has no huge-page figure and a
// warning says why. With huge pages only, the small-page chain is not walked. Whether huge
// pages can be had at all is for the caller to ask first (HugePagesRefusal).
ScanReport RunScan(const ScanRequest& request, const std::vector<MeasurementServices*>& services,
                   const ThreadPinning& pin,
                   const std::function<void(const ScanReport&)>& onProgress);

// RunScan in the calling thread alone.
ScanReport RunScan(const ScanRequest& request, MeasurementServices& services,
                   const std::function<void(const ScanReport&)>& onProgress);

// RunScan with the system's services on this machine: one per thread, each thread pinned to a
// processor of its own.
ScanReport RunScanOnThisMachine(const ScanRequest& request, int threads,
                                const std::function<void(const ScanReport&)>& onProgress);
// The same with the threads pinned by 'pinning' (none when it is empty).
ScanReport RunScanOnThisMachine(const ScanRequest& request, int threads, const ThreadPinning& pinning,
                                const std::function<void(const ScanReport&)>& onProgress);
