// Who makes a scan's copies: the scan's own thread, or a team of threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cli/scan/ScanBlocks.h"
#include "cli/scan/ScanServices.h"

class ScanWorkers
{
public:
    virtual ~ScanWorkers() {}

    // Every thread holds its blocks, touched.
    virtual bool Held() const = 0;
    // A ping-pong of 'repeats' between the first 'bytes' of each thread's two blocks, all
    // threads starting together: the span from the first start to the last end on the precise
    // clock, with each thread's own time in 'threadNs' (left empty for a single thread).
    virtual uint64_t Copy(uint32_t bytes, uint32_t repeats, std::vector<uint64_t>& threadNs) = 0;
    // Runs 'job' with the first thread's blocks and services, in that thread, the others idle.
    virtual void InFirstThread(const std::function<void(const ScanBlocks&, ScanServices&)>& job) = 0;
    // The threads (from 0) that could not be pinned to a processor.
    virtual std::vector<int> Unpinned() const = 0;
};
