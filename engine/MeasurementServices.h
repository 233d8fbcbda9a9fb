// What a measurement needs from outside: the clock, the heap and the processor's features.
#pragma once
#include <cstddef>
#include <cstdint>

// The test procedures and TimeWidthCopy take one of these as their last argument. They call
// it outside their timed intervals, except for the two clock readings that bound each one.
// An object serves one thread at a time: a runner with several threads gives each its own.
// The program and the console runner pass SystemServices; tests pass fakes that script the
// clock, fail chosen allocations or record the calls.
class MeasurementServices
{
public:
    virtual ~MeasurementServices() {}

    // The measurement clock: whole milliseconds, as ReadClockMs reads them.
    virtual uint32_t ReadClockMs() = 0;
    // A block of 'size' bytes, or nullptr when it cannot be had.
    virtual void* Allocate(size_t size) = 0;
    // Gives back a block that Allocate handed out.
    virtual void Release(void* block) = 0;
    // Whether the processor has MMX.
    virtual bool HasMmx() = 0;
};

// The system's own: ReadClockMs, malloc, free and CPUID. It holds nothing, so any number of
// them may be made and used at the same time.
class SystemServices final : public MeasurementServices
{
public:
    uint32_t ReadClockMs() override;
    void* Allocate(size_t size) override;
    void Release(void* block) override;
    bool HasMmx() override;
};
