#include "engine/MeasurementServices.h"

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Cpu.h"

const MeasurementServices& RealServices()
{
    static const MeasurementServices real = {ReadClockMs, std::malloc, std::free, CpuHasMmx};
    return real;
}
