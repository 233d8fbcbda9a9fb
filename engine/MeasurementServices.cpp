// The system's measurement services.
#include "engine/MeasurementServices.h"

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Cpu.h"

uint32_t SystemServices::ReadClockMs()
{
    return ::ReadClockMs();
}

void* SystemServices::Allocate(size_t size)
{
    return std::malloc(size);
}

void SystemServices::Release(void* block)
{
    std::free(block);
}

bool SystemServices::HasMmx()
{
    return CpuHasMmx();
}
