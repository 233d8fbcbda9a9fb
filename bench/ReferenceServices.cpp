// The reference moves of the benchmark, run on the engine's own blocks.
#include "bench/ReferenceServices.h"

#include <cstring>

#include "engine/Clock.h"

namespace {

// Called through volatile pointers: the blocks are freed unread right afterwards, and a
// compiler may otherwise drop a memset or memcpy whose result nobody reads.
void* (*volatile g_memset)(void*, int, size_t) = std::memset;
void* (*volatile g_memcpy)(void*, const void*, size_t) = std::memcpy;

}  // namespace

ReferenceServices::ReferenceServices(MeasurementServices& base, ReferenceKind kind,
                                     std::vector<uint32_t> repeats)
    : m_base(base), m_kind(kind), m_repeats(std::move(repeats))
{
}

ReferenceServices::~ReferenceServices()
{
    // Blocks wait in m_held until their whole set is released, so a set left incomplete is given
    // back here. The base must still be alive then.
    for (const Block& block : m_held)
        m_base.Release(block.address);
}

void* ReferenceServices::Allocate(size_t size)
{
    void* address = m_base.Allocate(size);
    // A failed allocation is not recorded, so m_held has only real blocks.
    if (address)
        m_held.push_back({address, size, false});
    return address;
}

// Only marks the block at first. The memory goes back to the base once every held block is marked,
// because the reference for two blocks needs both of them intact.
void ReferenceServices::Release(void* block)
{
    bool allReleased = true;
    for (Block& held : m_held) {
        if (held.address == block)
            held.released = true;
        allReleased = allReleased && held.released;
    }
    if (!allReleased)
        return;
    const size_t wanted = m_kind == ReferenceKind::Fill ? 1 : 2;
    // A set of another size, such as one block for Copy, is freed without a run and adds no
    // figure.
    if (m_held.size() == wanted)
        RunReference();
    for (const Block& held : m_held)
        m_base.Release(held.address);
    m_held.clear();
}

void ReferenceServices::RunReference()
{
    // The figures so far number the measurement; past the end of m_repeats one repeat is assumed.
    const size_t index = m_referenceNs.size();
    const uint32_t repeats = index < m_repeats.size() ? m_repeats[index] : 1;
    void* first = m_held[0].address;
    const size_t size = m_held[0].size;
    const uint64_t start = ReadPreciseNs();
    switch (m_kind) {
    case ReferenceKind::Fill:
        g_memset(first, 0, size);
        break;
    case ReferenceKind::PingPong:
        for (uint32_t r = 0; r < repeats; ++r) {
            g_memcpy(first, m_held[1].address, size);
            g_memcpy(m_held[1].address, first, size);
        }
        break;
    case ReferenceKind::Copy:
        for (uint32_t r = 0; r < repeats; ++r)
            g_memcpy(m_held[1].address, first, size);
        break;
    }
    // One total for all the repeats, not a time per repeat.
    m_referenceNs.push_back(ReadPreciseNs() - start);
}
