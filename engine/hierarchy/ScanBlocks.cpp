// Mapping, touching and giving back a scan's blocks.
#include "engine/hierarchy/ScanBlocks.h"

#include <cstring>

// Maps, fills and unmaps two equal blocks; the second is requested only once the first exists, so
// Held() covers both and has to be true before Touch() writes.
ScanBlocks::ScanBlocks(MeasurementServices& services, size_t bytes)
    : m_services(services), m_bytes(bytes + kPageAfterBlock),
      m_first(services.MapFresh(m_bytes)),
      m_second(m_first ? services.MapFresh(m_bytes) : nullptr)
{
}

ScanBlocks::~ScanBlocks()
{
    m_services.UnmapFresh(m_second, m_bytes);
    m_services.UnmapFresh(m_first, m_bytes);
}

void ScanBlocks::Touch() const
{
    std::memset(m_first, 0x5a, m_bytes);
    std::memset(m_second, 0xa5, m_bytes);
}
