// Measurement services for the benchmark: the base's heap, except that when the engine
// gives back the blocks of a measurement, the C library's memset or memcpy first moves the
// same bytes through the same blocks under the precise clock ("the best the machine does").
#pragma once

#include <cstdint>
#include <vector>

#include "engine/MeasurementServices.h"

// What the engine's kernel did with the blocks, and so what the reference does with them.
enum class ReferenceKind
{
    Fill,      // one block, filled once: memset
    PingPong,  // two blocks, repeats × (second onto first, first onto second): memcpy
    Copy,      // two blocks, passes × (first onto second): memcpy
};

// Each object keeps its own blocks and figures: there may be as many as there are runners.
class ReferenceServices final : public MeasurementServices
{
public:
    // The clocks, the heap, the mappings and the MMX check are the base's. 'repeats' holds, per measurement
    // in the engine's order, the repeats (PingPong) or passes (Copy) of that measurement;
    // Fill ignores it.
    ReferenceServices(MeasurementServices& base, ReferenceKind kind, std::vector<uint32_t> repeats);
    ~ReferenceServices() override;
    ReferenceServices(const ReferenceServices&) = delete;
    ReferenceServices& operator=(const ReferenceServices&) = delete;

    uint32_t ReadClockMs() override { return m_base.ReadClockMs(); }
    uint64_t ReadPreciseNs() override { return m_base.ReadPreciseNs(); }
    void* Allocate(size_t size) override;
    void Release(void* block) override;
    void* MapFresh(size_t bytes) override { return m_base.MapFresh(bytes); }
    void UnmapFresh(void* block, size_t bytes) override { m_base.UnmapFresh(block, bytes); }
    MemoryRoom Room() override { return m_base.Room(); }
    bool HasMmx() override { return m_base.HasMmx(); }

    // Nanoseconds of each measurement's reference, in the engine's order.
    const std::vector<uint64_t>& ReferenceNs() const { return m_referenceNs; }

private:
    void RunReference();

    struct Block
    {
        void* address;
        size_t size;
        bool released;
    };

    MeasurementServices& m_base;
    ReferenceKind m_kind;
    std::vector<uint32_t> m_repeats;
    std::vector<Block> m_held;
    std::vector<uint64_t> m_referenceNs;
};
