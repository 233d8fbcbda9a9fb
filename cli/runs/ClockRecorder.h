// Measurement services that pair every reading of the program's millisecond clock with a
// reading of the precise clock, so each measurement also gets its exact elapsed time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/MeasurementServices.h"

// The high-resolution clock read beside the millisecond clock.
class PreciseClock
{
public:
    virtual ~PreciseClock() {}
    // Nanoseconds from an arbitrary origin; only differences mean anything.
    virtual uint64_t ReadNs() = 0;
};

// ReadPreciseNs: the performance counter on Windows, CLOCK_MONOTONIC elsewhere.
class SystemPreciseClock final : public PreciseClock
{
public:
    uint64_t ReadNs() override;
};

// One reading of the measurement clock and of the precise clock taken beside it.
struct ClockReading
{
    uint32_t ms;
    uint64_t ns;
};

// The two readings that an engine procedure takes around one kernel call.
struct TimedInterval
{
    uint32_t elapsedMs;   // what the program measured: t1 - t0, modulo 2^32
    uint64_t elapsedNs;   // the same interval on the precise clock
};

// Behaves as the base services, except that each reading of the measurement clock is also
// recorded with a precise timestamp. The engine reads the clock exactly twice per
// measurement with only the kernel in between, so the readings pair up: even ones start an
// interval, odd ones end it. At a start the precise clock is read after the millisecond
// clock, at an end before it, so the precise interval holds the kernel call and nothing of
// the millisecond clock's own cost. Storage is fixed and part of the object: recording
// allocates nothing inside a timed interval. Each recorder keeps its own readings, so a
// runner may have one per thread.
class ClockRecorder final : public MeasurementServices
{
public:
    ClockRecorder(MeasurementServices& base, PreciseClock& precise);
    ClockRecorder(const ClockRecorder&) = delete;
    ClockRecorder& operator=(const ClockRecorder&) = delete;

    uint32_t ReadClockMs() override;
    void* Allocate(size_t size) override { return m_base.Allocate(size); }
    void Release(void* block) override { m_base.Release(block); }
    bool HasMmx() override { return m_base.HasMmx(); }

    // The readings so far, in order; at most kCapacity are kept.
    int ReadingCount() const { return m_count; }
    const ClockReading& Reading(int index) const { return m_readings[index]; }
    // True when more readings came than could be kept.
    bool Overflowed() const { return m_overflowed; }

    // Consecutive pairs of readings: one interval per measurement, in order.
    std::vector<TimedInterval> Intervals() const;

    static constexpr int kCapacity = 512;  // two readings for each of the table's 100 entries, and more

private:
    MeasurementServices& m_base;
    PreciseClock& m_precise;
    ClockReading m_readings[kCapacity];
    int m_count;
    bool m_overflowed;
};
