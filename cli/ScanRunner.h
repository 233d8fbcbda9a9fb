// Runs a scan: two fresh blocks for the largest size, touched once, then at every size the
// copy bandwidth and the load latency, each measured 'runs' times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "cli/FreshMemory.h"
#include "cli/ScanReport.h"
#include "cli/ScanServices.h"

struct ScanRequest
{
    int fromKB;
    int toKB;
    int stepsPerDoubling;
    int runs;
};

// How many of the (ascending) sizes leave the two blocks of each within half of the
// available physical memory and half of the free address space, where those are known.
size_t SizesThatFit(const std::vector<uint32_t>& sizesKB, MemoryRoom room);

// Measures every size of the request, smallest first, and after each (outside any timed
// interval) calls onProgress with the report so far. The top is lowered to what memory
// allows, with a warning saying so before the first size is measured; when not even the
// smallest size can be had, the report is incomplete and has no points. The levels are left
// to DescribeScanLevels.
ScanReport RunScan(const ScanRequest& request, ScanServices& services,
                   const std::function<void(const ScanReport&)>& onProgress);
