// The blocks a scan measures in: mapped for the largest size, every smaller size using their
// beginnings. Two for the ping-pong and the two-stream kernels, three for a triad, so that
// each of its streams has a block of its own.
#pragma once

#include <cstddef>

#include "engine/MeasurementServices.h"

// The string copy runs markedly slower on a block that ends where its mapping ends (a 16 KB
// ping-pong at about half speed under Wine, whose small mappings stand alone): it reaches past
// the block's end, into a page that is not there. Each block gets one touched page more.
const size_t kPageAfterBlock = 4096;

const size_t kMostScanBlocks = 3;

class ScanBlocks
{
public:
    // 'count' (2 or 3) fresh blocks of 'bytes' (and the page after each) from 'services';
    // Held() says whether all could be had.
    ScanBlocks(MeasurementServices& services, size_t bytes, size_t count = 2);
    ~ScanBlocks();
    ScanBlocks(const ScanBlocks&) = delete;
    ScanBlocks& operator=(const ScanBlocks&) = delete;

    bool Held() const;

    // Writes every page of all mappings, the page after each block included, so that no
    // page fault falls into a measurement.
    void Touch() const;

    void* First() const { return m_blocks[0]; }
    void* Second() const { return m_blocks[1]; }
    void* Third() const { return m_blocks[2]; }  // nullptr unless three were asked for

private:
    MeasurementServices& m_services;
    size_t m_bytes;
    size_t m_count;
    void* m_blocks[kMostScanBlocks] = {nullptr, nullptr, nullptr};
};
