// The configurable measurement services of the tests.
#include "tests/support/FakeServices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Stands in for the measurement services: chained setters store a script, and the service calls
// consult it, log themselves in the public record and fall back to the real system where nothing
// was scripted. Blocks from Allocate stay in a held list until Release, while mappings have a list
// of their own. Position in the record drives the script, since the next allocation's index is the
// current length of the allocation list. On destruction only heap blocks are freed through the
// held list; the two reused blocks are freed once from their slots, and provided ones stay with
// the caller.
FakeServices::~FakeServices()
{
    for (const Held& held : m_held)
        if (held.source == Source::Heap)
            std::free(held.block);
    std::free(m_reused[0]);
    std::free(m_reused[1]);
    for (const auto& mapping : m_mappings)
        std::free(mapping.second);
}

FakeServices& FakeServices::StepClock(uint32_t stepMs, uint32_t startMs)
{
    m_scriptedClock = true;
    m_stepMs = stepMs;
    m_startMs = startMs;
    // The start is also kept separately so that ClearRecord can rewind to it.
    m_clockMs = startMs;
    return *this;
}

FakeServices& FakeServices::StepPreciseClock(uint64_t stepNs, uint64_t startNs)
{
    m_scriptedPrecise = true;
    m_stepNs = stepNs;
    m_startNs = startNs;
    m_clockNs = startNs;
    return *this;
}

FakeServices& FakeServices::OnClockRead(std::function<void(char clock)> onRead)
{
    m_onRead = std::move(onRead);
    return *this;
}

FakeServices& FakeServices::FailFirstMaps(int count)
{
    m_failFirstMaps = count;
    return *this;
}

FakeServices& FakeServices::WithRoom(MemoryRoom room)
{
    m_roomSet = true;
    m_room = room;
    return *this;
}

FakeServices& FakeServices::FailAllocation(int index)
{
    m_failAt = index;
    return *this;
}

FakeServices& FakeServices::LimitBlocks(size_t largest)
{
    m_largest = largest;
    return *this;
}

FakeServices& FakeServices::ReuseBlocks(size_t from)
{
    m_reuse = true;
    m_reuseFrom = from;
    return *this;
}

FakeServices& FakeServices::ProvideBlocks(std::vector<void*> provided)
{
    m_provided = std::move(provided);
    return *this;
}

FakeServices& FakeServices::WithMmx(bool hasMmx)
{
    m_mmx = hasMmx ? 1 : 0;
    return *this;
}

void FakeServices::ClearRecord()
{
    // Emptying the counts also rearms the script: allocation indexes and the count of failing
    // first maps begin again at 0. Blocks still held stay held, so releasing them later is not
    // stray.
    clockReads = 0;
    preciseReads = 0;
    clockOrder.clear();
    maps = 0;
    largestMapped = 0;
    allocations.clear();
    blocks.clear();
    releases.clear();
    failures = 0;
    strayReleases = 0;
    m_clockMs = m_startMs;
    m_clockNs = m_startNs;
}

uint32_t FakeServices::ReadClockMs()
{
    // Runs before the counters change, so the callback sees the record without this reading.
    if (m_onRead)
        m_onRead('m');
    ++clockReads;
    clockOrder += 'm';
    if (!m_scriptedClock)
        return m_system.ReadClockMs();
    m_clockMs += m_stepMs;
    return m_clockMs;
}

uint64_t FakeServices::ReadPreciseNs()
{
    if (m_onRead)
        m_onRead('n');
    ++preciseReads;
    clockOrder += 'n';
    if (!m_scriptedPrecise)
        return m_system.ReadPreciseNs();
    const size_t node = static_cast<size_t>(m_lastNode);
    // With steps {10, 30} by node and a general step of 5, node 1 advances the clock by 30 and
    // node 2 by 5. Before any mapping on a node the general step applies.
    m_clockNs += m_lastNode >= 0 && node < m_stepNsByNode.size() ? m_stepNsByNode[node] : m_stepNs;
    return m_clockNs;
}

void* FakeServices::MapFresh(size_t bytes)
{
    // The increment comes first, so refused and zero-byte requests count too.
    if (maps++ < m_failFirstMaps || bytes == 0)
        return nullptr;
    // A mapping starts on a page boundary, as the system's do: kernels of aligned SSE and AVX
    // loads and stores rely on it, and a 32-bit C library's heap aligns to 8 bytes only.
    const size_t kPage = 4096;
    // Keeps the padded size below from wrapping round to a small allocation.
    if (bytes > SIZE_MAX - kPage)
        return nullptr;
    void* allocation = std::calloc(1, bytes + kPage);
    if (!allocation)
        return nullptr;
    // Moves up by 1 to 4096 bytes, which the extra page covers: 0x5010 becomes 0x6000, and so does
    // 0x5000. The original pointer must be kept, as only that one can be freed.
    void* block = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(allocation) + kPage) &
                                          ~static_cast<uintptr_t>(kPage - 1));
    m_mappings.emplace_back(block, allocation);
    largestMapped = std::max(largestMapped, bytes);
    ++mapsHeld;
    return block;
}

void FakeServices::UnmapFresh(void* block, size_t)
{
    for (auto it = m_mappings.begin(); it != m_mappings.end(); ++it)
        if (it->first == block) {
            std::free(it->second);
            m_mappings.erase(it);
            // The heap may hand out the same address again, and a stale entry would then report
            // the old node.
            for (auto node = m_nodeOf.begin(); node != m_nodeOf.end(); ++node)
                if (node->first == block) {
                    m_nodeOf.erase(node);
                    break;
                }
            --mapsHeld;
            return;
        }
}

void* FakeServices::MapFreshSmallPages(size_t bytes)
{
    ++smallPageMaps;
    return MapFresh(bytes);
}

FakeServices& FakeServices::PagesLandOn(int asked, int landed)
{
    m_landOn.emplace_back(asked, landed);
    return *this;
}

FakeServices& FakeServices::StepPreciseClockByNode(std::vector<uint64_t> stepNsByNode)
{
    m_scriptedPrecise = true;
    m_stepNsByNode = std::move(stepNsByNode);
    return *this;
}

void* FakeServices::MapFreshOnNode(size_t bytes, int node)
{
    nodeMaps.push_back(node);
    void* block = MapFresh(bytes);
    // A refused mapping leaves the last node, and so the clock's step, unchanged.
    if (block) {
        m_nodeOf.emplace_back(block, node);
        m_lastNode = node;
    }
    return block;
}

int FakeServices::NodeOfPages(const void* block, size_t)
{
    // Matches only the start address of a block mapped on a node; anything else gives -1. The
    // first landing listed for a node wins.
    for (const auto& mapping : m_nodeOf)
        if (mapping.first == block) {
            for (const auto& landing : m_landOn)
                if (landing.first == mapping.second)
                    return landing.second;
            return mapping.second;
        }
    return -1;
}

MemoryRoom FakeServices::Room()
{
    return m_roomSet ? m_room : m_system.Room();
}

void* FakeServices::Reused(int slot, size_t size)
{
    if (size > m_reusedSize[slot]) {
        // Doubling is capped by the block limit, but never below the request: a 64-byte slot asked
        // for 100 grows to 128, or to 100 under a limit of 100. Growing frees the old block, so
        // earlier pointers to that slot become invalid.
        const size_t grown = std::max(size, std::min(2 * m_reusedSize[slot], m_largest));
        std::free(m_reused[slot]);
        m_reused[slot] = std::malloc(grown);
        m_reusedSize[slot] = m_reused[slot] ? grown : 0;
        if (m_reused[slot])
            std::memset(m_reused[slot], 0x33, grown);
    }
    return m_reused[slot];
}

void* FakeServices::Allocate(size_t size)
{
    const size_t index = allocations.size();
    allocations.push_back(size);
    void* block = nullptr;
    Source source = Source::Heap;
    // Refusals are decided first, so a scripted failure also uses up the provided block of that
    // index.
    if (static_cast<int>(index) == m_failAt || size > m_largest) {
        block = nullptr;
    } else if (index < m_provided.size()) {
        block = m_provided[index];
        source = Source::Provided;
    } else if (m_reuse && size >= m_reuseFrom) {
        block = Reused(static_cast<int>(index % 2), std::max<size_t>(size, 1));
        source = Source::Reused;
    } else {
        // malloc(0) may return null, which would be counted as a failure.
        block = std::malloc(size ? size : 1);
    }
    blocks.push_back(block);
    if (block == nullptr)
        ++failures;
    else
        m_held.push_back({block, source});
    return block;
}

void FakeServices::Release(void* block)
{
    releases.push_back(block);
    // One block can be held several times, as requests 0 and 2 may share a slot; each release
    // drops one entry.
    const auto held = std::find_if(m_held.begin(), m_held.end(),
                                   [block](const Held& h) { return h.block == block; });
    // Refused requests were never held, so releasing nullptr counts as stray too.
    if (held == m_held.end()) {
        ++strayReleases;
        return;
    }
    if (held->source == Source::Heap)
        std::free(block);
    m_held.erase(held);
}

bool FakeServices::HasMmx()
{
    return m_mmx < 0 ? m_system.HasMmx() : m_mmx == 1;
}
