// What a scan needs from outside: the precise clock, fresh blocks and the room for them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/runs/FreshMemory.h"

// The scan calls these outside its timed intervals, except for the two clock readings that
// bound each one. An object serves one thread at a time. The runner passes
// SystemScanServices; tests pass their own, which script the clock, fail chosen blocks or set
// the room.
class ScanServices
{
public:
    virtual ~ScanServices() {}

    // The precise clock in nanoseconds; only differences of readings mean anything.
    virtual uint64_t ReadNs() = 0;
    // A fresh block of 'bytes', nullptr when none can be had.
    virtual void* MapBlock(size_t bytes) = 0;
    // Gives back a block from MapBlock ('bytes' as mapped); nullptr is ignored.
    virtual void UnmapBlock(void* block, size_t bytes) = 0;
    // What the machine can give now.
    virtual MemoryRoom Room() = 0;
    // The shortest timed call that counts as a measurement.
    virtual uint64_t MinimumNs() = 0;
};

// The system's own: ReadPreciseNs, MapFreshBlock, UnmapFreshBlock, AvailableMemory and
// kScanMinimumNs. It holds nothing, so any number of them may be used at the same time.
class SystemScanServices final : public ScanServices
{
public:
    uint64_t ReadNs() override;
    void* MapBlock(size_t bytes) override;
    void UnmapBlock(void* block, size_t bytes) override;
    MemoryRoom Room() override;
    uint64_t MinimumNs() override;
};
