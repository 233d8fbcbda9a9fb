// The reference moves of the benchmark, run on the engine's own blocks.
#include "bench/ReferenceServices.h"

#include <cstdlib>
#include <cstring>

#include "engine/Clock.h"

namespace {

// Called through volatile pointers: the blocks are freed unread right afterwards, and a
// compiler may otherwise drop a memset or memcpy whose result nobody reads.
void* (*volatile g_memset)(void*, int, size_t) = std::memset;
void* (*volatile g_memcpy)(void*, const void*, size_t) = std::memcpy;

}  // namespace

ReferenceServices* ReferenceServices::s_active = nullptr;

ReferenceServices::ReferenceServices(ReferenceKind kind, std::vector<uint32_t> repeats)
    : m_services(RealServices()), m_kind(kind), m_repeats(std::move(repeats))
{
    if (s_active != nullptr)
        std::abort();
    s_active = this;
    m_services.allocate = &ReferenceServices::Allocate;
    m_services.release = &ReferenceServices::Release;
}

ReferenceServices::~ReferenceServices()
{
    for (const Block& block : m_held)
        std::free(block.address);
    s_active = nullptr;
}

void* ReferenceServices::Allocate(size_t size)
{
    void* address = std::malloc(size);
    if (address)
        s_active->m_held.push_back({address, size, false});
    return address;
}

void ReferenceServices::Release(void* block)
{
    ReferenceServices& self = *s_active;
    bool allReleased = true;
    for (Block& held : self.m_held) {
        if (held.address == block)
            held.released = true;
        allReleased = allReleased && held.released;
    }
    if (!allReleased)
        return;
    const size_t wanted = self.m_kind == ReferenceKind::Fill ? 1 : 2;
    if (self.m_held.size() == wanted)
        self.RunReference();
    for (const Block& held : self.m_held)
        std::free(held.address);
    self.m_held.clear();
}

void ReferenceServices::RunReference()
{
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
    m_referenceNs.push_back(ReadPreciseNs() - start);
}
