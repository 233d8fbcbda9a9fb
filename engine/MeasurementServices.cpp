// The timed bracket, and the system's measurement services.
#include "engine/MeasurementServices.h"

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/machine/Cpuid.h"

// Brackets a kernel with readings of two clocks, and supplies memory and processor facts from the
// system. BeginTimed and EndTimed read the clocks in mirrored order, so the millisecond readings
// enclose the precise ones. Allocate records each block it maps in m_mapped; Release searches that
// list to choose between unmapping and free, and the destructor unmaps what is left.
ClockReading MeasurementServices::BeginTimed()
{
    ClockReading start;
    start.ms = ReadClockMs();
    start.ns = ReadPreciseNs();
    return start;
}

TimedInterval MeasurementServices::EndTimed(const ClockReading& start)
{
    TimedInterval interval;
    interval.start = start;
    interval.end.ns = ReadPreciseNs();
    interval.end.ms = ReadClockMs();
    return interval;
}

SystemServices::~SystemServices()
{
    for (const Mapped& mapped : m_mapped)
        UnmapHeapLikeBlock(mapped.block, mapped.mappedBytes);
}

uint32_t SystemServices::ReadClockMs()
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::ReadClockMs();
}

uint64_t SystemServices::ReadPreciseNs()
{
    return ::ReadPreciseNs();
}

void* SystemServices::Allocate(size_t size)
{
#ifndef _WIN32
    if (m_blocks == BlockSource::FreshFromOneMB && size >= kFreshMappingThreshold) {
        m_mapped.reserve(m_mapped.size() + 1);  // so that recording it cannot fail
        size_t mappedBytes = 0;
        void* block = MapHeapLikeBlock(size, mappedBytes);
        // A failed mapping is not recorded and returns nullptr, with no fallback to malloc.
        if (block)
            m_mapped.push_back({block, mappedBytes});
        return block;
    }
#endif
    return std::malloc(size);
}

void SystemServices::Release(void* block)
{
    for (size_t i = 0; i < m_mapped.size(); ++i) {
        if (m_mapped[i].block == block) {
            UnmapHeapLikeBlock(block, m_mapped[i].mappedBytes);
            m_mapped.erase(m_mapped.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    // A block not in the list came from malloc; nullptr is never listed, and free ignores it.
    std::free(block);
}

void* SystemServices::MapFresh(size_t bytes)
{
    return MapFreshBlock(bytes);
}

void SystemServices::UnmapFresh(void* block, size_t bytes)
{
    UnmapFreshBlock(block, bytes);
}

void* SystemServices::MapFreshSmallPages(size_t bytes)
{
    return MapFreshSmallPageBlock(bytes);
}

MemoryRoom SystemServices::Room()
{
    return AvailableMemory();
}

bool SystemServices::HasMmx()
{
    return CpuHasMmx();
}
