// Mapping, touching and giving back a scan's blocks.
#include "engine/hierarchy/ScanBlocks.h"

#include <cstring>

ScanBlocks::ScanBlocks(MeasurementServices& services, size_t bytes, size_t count)
    : m_services(services), m_bytes(bytes + kPageAfterBlock),
      m_count(count < 2 ? 2 : count > kMostScanBlocks ? kMostScanBlocks : count)
{
    for (size_t i = 0; i < m_count; ++i) {
        m_blocks[i] = services.MapFresh(m_bytes);
        if (m_blocks[i] == nullptr)
            return;
    }
}

ScanBlocks::~ScanBlocks()
{
    for (size_t i = m_count; i-- > 0;)
        m_services.UnmapFresh(m_blocks[i], m_bytes);
}

bool ScanBlocks::Held() const
{
    return m_blocks[m_count - 1] != nullptr;
}

void ScanBlocks::Touch() const
{
    // A different byte in each, so that no two blocks start out alike.
    const int fill[kMostScanBlocks] = {0x5a, 0xa5, 0x3c};
    for (size_t i = 0; i < m_count; ++i)
        std::memset(m_blocks[i], fill[i], m_bytes);
}
