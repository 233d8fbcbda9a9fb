// The recording clock hook and the pairing of its readings.
#include "cli/ClockRecorder.h"

#include <cstdlib>

ClockRecorder* ClockRecorder::s_active = nullptr;

ClockRecorder::ClockRecorder(const MeasurementServices& base, PreciseClock precise)
    : m_services(base), m_readMs(base.readClockMs), m_readPrecise(precise), m_readings(),
      m_count(0), m_overflowed(false)
{
    if (s_active != nullptr)
        std::abort();  // a second recorder would steal the first one's readings
    s_active = this;
    m_services.readClockMs = &ClockRecorder::RecordingReadClockMs;
}

ClockRecorder::~ClockRecorder()
{
    s_active = nullptr;
}

uint32_t ClockRecorder::RecordingReadClockMs()
{
    ClockRecorder& self = *s_active;
    ClockReading reading;
    if (self.m_count % 2 == 0) {
        // The start of an interval: the kernel follows right after the precise reading.
        reading.ms = self.m_readMs();
        reading.ns = self.m_readPrecise();
    } else {
        // The end: the precise reading comes right after the kernel.
        reading.ns = self.m_readPrecise();
        reading.ms = self.m_readMs();
    }
    if (self.m_count < kCapacity)
        self.m_readings[self.m_count++] = reading;
    else
        self.m_overflowed = true;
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
