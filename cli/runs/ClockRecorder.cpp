// The recording clock and the pairing of its readings.
#include "cli/runs/ClockRecorder.h"

#include "engine/Clock.h"

uint64_t SystemPreciseClock::ReadNs()
{
    return ReadPreciseNs();
}

ClockRecorder::ClockRecorder(MeasurementServices& base, PreciseClock& precise)
    : m_base(base), m_precise(precise), m_readings(), m_count(0), m_overflowed(false)
{
}

uint32_t ClockRecorder::ReadClockMs()
{
    ClockReading reading;
    if (m_count % 2 == 0) {
        // The start of an interval: the kernel follows right after the precise reading.
        reading.ms = m_base.ReadClockMs();
        reading.ns = m_precise.ReadNs();
    } else {
        // The end: the precise reading comes right after the kernel.
        reading.ns = m_precise.ReadNs();
        reading.ms = m_base.ReadClockMs();
    }
    if (m_count < kCapacity)
        m_readings[m_count++] = reading;
    else
        m_overflowed = true;
    return reading.ms;
}

std::vector<TimedInterval> ClockRecorder::Intervals() const
{
    std::vector<TimedInterval> intervals;
    for (int i = 0; i + 1 < m_count; i += 2) {
        const ClockReading& start = m_readings[i];
        const ClockReading& end = m_readings[i + 1];
        intervals.push_back({end.ms - start.ms, end.ns - start.ns});
    }
    return intervals;
}
