// The system's scan services.
#include "cli/scan/ScanServices.h"

#include "cli/scan/ScanTiming.h"
#include "engine/Clock.h"

// Passes each request of the scan straight to the system's clock, block and memory functions,
// keeping no state between calls; the shortest timed call is a constant.
uint64_t SystemScanServices::ReadNs()
{
    return ReadPreciseNs();
}

void* SystemScanServices::MapBlock(size_t bytes)
{
    return MapFreshBlock(bytes);
}

void SystemScanServices::UnmapBlock(void* block, size_t bytes)
{
    UnmapFreshBlock(block, bytes);
}

MemoryRoom SystemScanServices::Room()
{
    return AvailableMemory();
}

uint64_t SystemScanServices::MinimumNs()
{
    return kScanMinimumNs;
}
