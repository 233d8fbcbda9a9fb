#include "FakeServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

uint32_t FakeServices::elapsedMs = 0;
int FakeServices::failAt = -1;
int FakeServices::clockReads = 0;
std::vector<size_t> FakeServices::allocations;
std::vector<void*> FakeServices::blocks;
std::vector<void*> FakeServices::releases;
std::vector<void*> FakeServices::provided;

namespace {

uint32_t FakeClock()
{
    // Readings 0, e, 1000, 1000 + e, 2000, ...: each pair of readings is e apart.
    const int read = FakeServices::clockReads++;
    return static_cast<uint32_t>(read / 2) * 1000u + (read % 2 ? FakeServices::elapsedMs : 0u);
}

// Two reusable blocks, grown on demand and touched once: a sweep of a hundred sizes would
// otherwise spend its time faulting fresh pages in. Allocation i uses slot i % 2, so the two
// blocks of a stage never overlap. A block grows to at least twice its size: a sweep that
// grows by 1 MB a step would otherwise refill a new block at every step.
const size_t kArenaLimit = size_t(128) << 20;

void* Arena(int slot, size_t size)
{
    static void* arenas[2] = {nullptr, nullptr};
    static size_t capacity[2] = {0, 0};
    if (size > capacity[slot]) {
        const size_t grown = std::min(std::max(size, 2 * capacity[slot]), kArenaLimit);
        std::free(arenas[slot]);
        arenas[slot] = std::malloc(grown);
        capacity[slot] = arenas[slot] ? grown : 0;
        if (arenas[slot])
            std::memset(arenas[slot], 0x33, grown);
    }
    return arenas[slot];
}

void* FakeAllocate(size_t size)
{
    const int index = static_cast<int>(FakeServices::allocations.size());
    FakeServices::allocations.push_back(size);
    void* block = nullptr;
    if (index != FakeServices::failAt) {
        if (index < static_cast<int>(FakeServices::provided.size()))
            block = FakeServices::provided[index];
        else if (size <= kArenaLimit)
            block = Arena(index % 2, size ? size : 1);
    }
    FakeServices::blocks.push_back(block);
    return block;
}

void FakeRelease(void* block)
{
    FakeServices::releases.push_back(block);
}

bool WithMmx() { return true; }
bool WithoutMmx() { return false; }

}  // namespace

void FakeServices::Reset(uint32_t elapsed, int failAllocation)
{
    FreeAll();
    elapsedMs = elapsed;
    failAt = failAllocation;
    clockReads = 0;
    allocations.clear();
    blocks.clear();
    releases.clear();
    provided.clear();
}

const MeasurementServices& FakeServices::Services(bool hasMmx)
{
    static const MeasurementServices withMmx = {FakeClock, FakeAllocate, FakeRelease, WithMmx};
    static const MeasurementServices withoutMmx = {FakeClock, FakeAllocate, FakeRelease,
                                                   WithoutMmx};
    return hasMmx ? withMmx : withoutMmx;
}

void FakeServices::FreeAll()
{
    blocks.clear();  // arena and provided blocks are never freed
}

TableFixture::TableFixture()
{
    for (int i = 0; i < kResultCapacity; ++i) {
        std::snprintf(entries[i].m_szCaption, sizeof entries[i].m_szCaption, "old caption %d", i);
        std::snprintf(entries[i].m_szRate, sizeof entries[i].m_szRate, "old rate %d", i);
        entries[i].m_fRate = -1.0f - i;
    }
}

bool TableFixture::IsLeftover(int index) const
{
    char caption[100];
    std::snprintf(caption, sizeof caption, "old caption %d", index);
    return std::strcmp(entries[index].m_szCaption, caption) == 0 &&
           entries[index].m_fRate == -1.0f - index;
}
