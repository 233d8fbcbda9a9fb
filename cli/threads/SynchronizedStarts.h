// Measurement services for one of several measuring threads: every measurement starts when
// all threads are ready for it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/threads/ThreadBarrier.h"
#include "engine/MeasurementServices.h"

// Behaves as 'inner', except that a reading of the clock that starts a measurement (every
// even one: the engine reads the clock exactly twice per measurement, with only the kernel
// in between) first waits at the team's barrier. The wait comes before the reading, so it
// lies outside the timed interval, and the threads start each kernel together.
class SynchronizedStarts final : public MeasurementServices
{
public:
    SynchronizedStarts(MeasurementServices& inner, ThreadBarrier& barrier)
        : m_inner(inner), m_barrier(barrier), m_reads(0)
    {
    }
    SynchronizedStarts(const SynchronizedStarts&) = delete;
    SynchronizedStarts& operator=(const SynchronizedStarts&) = delete;

    uint32_t ReadClockMs() override
    {
        if (m_reads++ % 2 == 0)
            m_barrier.Wait();
        return m_inner.ReadClockMs();
    }
    void* Allocate(size_t size) override { return m_inner.Allocate(size); }
    void Release(void* block) override { m_inner.Release(block); }
    bool HasMmx() override { return m_inner.HasMmx(); }

private:
    MeasurementServices& m_inner;
    ThreadBarrier& m_barrier;
    unsigned m_reads;
};
