// Measurement services for the benchmark: the program's heap, except that when the engine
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

// Only one set of reference services may be in use at a time (the hooks are plain functions).
class ReferenceServices
{
public:
    // 'repeats' holds, per measurement in the engine's order, the repeats (PingPong) or passes
    // (Copy) of that measurement; Fill ignores it.
    ReferenceServices(ReferenceKind kind, std::vector<uint32_t> repeats);
    ~ReferenceServices();
    ReferenceServices(const ReferenceServices&) = delete;
    ReferenceServices& operator=(const ReferenceServices&) = delete;

    // The clock and MMX check are the program's own.
    const MeasurementServices& Services() const { return m_services; }

    // Nanoseconds of each measurement's reference, in the engine's order.
    const std::vector<uint64_t>& ReferenceNs() const { return m_referenceNs; }

private:
    static void* Allocate(size_t size);
    static void Release(void* block);
    void RunReference();

    struct Block
    {
        void* address;
        size_t size;
        bool released;
    };

    MeasurementServices m_services;
    ReferenceKind m_kind;
    std::vector<uint32_t> m_repeats;
    std::vector<Block> m_held;
    std::vector<uint64_t> m_referenceNs;

    static ReferenceServices* s_active;
};
