// What a measurement needs from outside: the clock, the heap and the processor's features.
#pragma once
#include <cstddef>
#include <cstdint>

// The test procedures and TimeWidthCopy take these as a last argument. The program always
// passes RealServices(); tests pass their own to force clock readings or failed allocations.
struct MeasurementServices
{
    uint32_t (*readClockMs)();
    void* (*allocate)(size_t size);  // nullptr when the block cannot be had
    void (*release)(void* block);
    bool (*hasMmx)();
};

// ReadClockMs, malloc, free and CpuHasMmx.
const MeasurementServices& RealServices();
