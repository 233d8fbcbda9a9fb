// The clocks on POSIX systems: CLOCK_MONOTONIC.
#include "engine/Clock.h"

#include <time.h>

namespace {

uint64_t StartNs()
{
    static const uint64_t start = ReadPreciseNs();
    return start;
}

// Taken during static initialisation, so "since start" means since the program started.
const uint64_t g_start = StartNs();

}  // namespace

uint32_t ReadClockMs()
{
    return static_cast<uint32_t>((ReadPreciseNs() - StartNs()) / 1000000u);
}

uint64_t ReadPreciseNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

PreciseClockInfo DescribePreciseClock()
{
    timespec resolution = {};
    clock_getres(CLOCK_MONOTONIC, &resolution);
    return {"CLOCK_MONOTONIC",
            static_cast<double>(resolution.tv_sec) * 1e9 + static_cast<double>(resolution.tv_nsec)};
}
