// Measurement services for tests: the system's clocks, heap, mappings and MMX answer unless
// told otherwise, with every call recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/MeasurementServices.h"

// Each object keeps its own script and record, so tests (and threads) can use as many as
// they like. Configure it before the measurement; the setters return the object so that
// they can be chained:
//
//     FakeServices services;
//     services.StepClock(7).FailAllocation(2).WithMmx(false);
class FakeServices final : public MeasurementServices
{
public:
    FakeServices() = default;
    ~FakeServices() override;  // frees whatever it still holds
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // ---- The script ---------------------------------------------------------------------
    // Each clock reading adds stepMs to the one before; the first gives startMs + stepMs.
    // Every measurement, which reads the clock twice, then lasts stepMs.
    FakeServices& StepClock(uint32_t stepMs, uint32_t startMs = 0);
    // The same for the precise clock, in nanoseconds.
    FakeServices& StepPreciseClock(uint64_t stepNs, uint64_t startNs = 0);
    // Called at every clock reading, before it is taken: 'm' for the millisecond clock, 'n'
    // for the precise one (a test may log it, or wait).
    FakeServices& OnClockRead(std::function<void(char clock)> onRead);
    // Allocation number 'index' (counting every request from 0) answers nullptr; -1: none.
    FakeServices& FailAllocation(int index);
    // Requests above 'largest' bytes answer nullptr, as memory the system does not have.
    FakeServices& LimitBlocks(size_t largest);
    // Requests of at least 'from' bytes get one of two blocks that are kept and reused
    // (request i uses block i % 2, so the two blocks of a stage never overlap), grown to at
    // least twice their size when too small and filled once. Measurements over fresh pages
    // of many sizes would otherwise spend their time faulting the pages in.
    FakeServices& ReuseBlocks(size_t from = 0);
    // Request i gets blocks[i], while there are that many, and does not free it.
    FakeServices& ProvideBlocks(std::vector<void*> provided);
    FakeServices& WithMmx(bool hasMmx);
    // The first 'count' fresh mappings answer nullptr. Mappings come from the heap (zeroed).
    FakeServices& FailFirstMaps(int count);
    // What Room() says; the system's answer unless set.
    FakeServices& WithRoom(MemoryRoom room);
    // Blocks asked for on node 'asked' are said to lie on 'landed' (-1: nowhere known), as
    // memory whose binding the system did not give; every other node's lie where asked.
    FakeServices& PagesLandOn(int asked, int landed);
    // While the last block mapped on a node is on node N, each precise reading steps
    // stepNsByNode[N] (nodes beyond it keep StepPreciseClock's step): its memory's speed.
    FakeServices& StepPreciseClockByNode(std::vector<uint64_t> stepNsByNode);

    // Forgets what happened (the record below) and starts the clock over; the script stays.
    void ClearRecord();

    // ---- MeasurementServices ------------------------------------------------------------
    uint32_t ReadClockMs() override;    // the scripted clock, each reading recorded ('m')
    uint64_t ReadPreciseNs() override;  // the same for the precise clock ('n')
    void* Allocate(size_t size) override;  // recorded; fails where the script says
    void Release(void* block) override;
    void* MapFresh(size_t bytes) override;  // page-aligned; the first N fail where told to
    void UnmapFresh(void* block, size_t bytes) override;
    void* MapFreshSmallPages(size_t bytes) override;  // a fresh mapping, counted
    void* MapFreshOnNode(size_t bytes, int node) override;  // a fresh mapping, its node kept
    int NodeOfPages(const void* block, size_t bytes) override;
    MemoryRoom Room() override;
    bool HasMmx() override;

    // ---- The record ---------------------------------------------------------------------
    int clockReads = 0;               // of the millisecond clock
    int preciseReads = 0;
    std::string clockOrder;           // every reading in order: 'm' or 'n' as above
    std::vector<size_t> allocations;  // sizes asked for, in order
    std::vector<void*> blocks;        // what each request got, nullptr when refused
    std::vector<void*> releases;      // blocks given back, in order
    int failures = 0;                 // requests answered with nullptr
    int strayReleases = 0;            // blocks given back that were not held: double frees

    int maps = 0;                     // fresh mappings asked for, refused ones included
    size_t largestMapped = 0;         // the largest mapping handed out
    int mapsHeld = 0;                 // mappings handed out and not yet given back
    int smallPageMaps = 0;            // of the mappings, those asked for in small pages only
    std::vector<int> nodeMaps;        // the node of each mapping asked for on a node, in order

    // Blocks handed out and not yet given back.
    int Outstanding() const { return static_cast<int>(m_held.size()); }

private:
    enum class Source { Heap, Reused, Provided };
    struct Held
    {
        void* block;
        Source source;
    };

    void* Reused(int slot, size_t size);

    // Each mapping handed out and the allocation it lies in (a mapping starts on a page).
    std::vector<std::pair<void*, void*>> m_mappings;
    // Each mapping asked for on a node and that node.
    std::vector<std::pair<const void*, int>> m_nodeOf;
    std::vector<std::pair<int, int>> m_landOn;
    std::vector<uint64_t> m_stepNsByNode;
    int m_lastNode = -1;

    SystemServices m_system;
    bool m_scriptedClock = false;
    uint32_t m_clockMs = 0;
    uint32_t m_startMs = 0;
    uint32_t m_stepMs = 0;
    bool m_scriptedPrecise = false;
    uint64_t m_clockNs = 0;
    uint64_t m_startNs = 0;
    uint64_t m_stepNs = 0;
    std::function<void(char)> m_onRead;
    int m_failFirstMaps = 0;
    bool m_roomSet = false;
    MemoryRoom m_room = {0, 0};
    int m_failAt = -1;
    size_t m_largest = SIZE_MAX;
    bool m_reuse = false;
    size_t m_reuseFrom = 0;
    std::vector<void*> m_provided;
    int m_mmx = -1;  // -1: ask the processor
    std::vector<Held> m_held;
    void* m_reused[2] = {nullptr, nullptr};
    size_t m_reusedSize[2] = {0, 0};
};
