// The two blocks a scan measures in: mapped for the largest size, every smaller size using
// their beginnings.
#pragma once

#include <cstddef>

#include "engine/MeasurementServices.h"

// The string copy runs markedly slower on a block that ends where its mapping ends (a 16 KB
// ping-pong at about half speed under Wine, whose small mappings stand alone): it reaches past
// the block's end, into a page that is not there. Each block gets one touched page more.
const size_t kPageAfterBlock = 4096;

class ScanBlocks
{
public:
    // Two fresh blocks of 'bytes' (and the page after each) from 'services'; Held() says whether
    // both could be had.
    ScanBlocks(MeasurementServices& services, size_t bytes);
    ~ScanBlocks();
    ScanBlocks(const ScanBlocks&) = delete;
    ScanBlocks& operator=(const ScanBlocks&) = delete;

    bool Held() const { return m_second != nullptr; }

    // Writes every page of both mappings, the page after each block included, so that no
    // page fault falls into a measurement.
    void Touch() const;

    void* First() const { return m_first; }
    void* Second() const { return m_second; }

private:
    MeasurementServices& m_services;
    size_t m_bytes;
    void* m_first;
    void* m_second;
};
