// One random cycle through lines of a block, for the latency chains: Sattolo's shuffle drawn
// from splitmix64, so a seed gives the same order with every compiler and platform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/statistics/Splitmix64.h"

// The shuffle's draws. A number in 0 .. bound - 1 for bound below 2^32, by multiplying
// instead of dividing (a 64-bit division is a library call on i686).
class CycleShuffler
{
public:
    explicit CycleShuffler(uint64_t seed) : m_random(seed) {}

    size_t Below(size_t bound)
    {
        const uint64_t high = m_random.Next() >> 32;
        return static_cast<size_t>((high * static_cast<uint64_t>(bound)) >> 32);
    }

private:
    Splitmix64 m_random;
};

// Links lines [first, first + count) of the block, each lineBytes long, into one cycle in
// random order (Sattolo's shuffle: one cycle, never several small ones): the first
// pointer-sized word of each line then holds the address of the next line. count is at
// least 2; the block is pointer-aligned. Successive calls with one shuffler continue its draws.
void LinkRandomLines(unsigned char* base, size_t lineBytes, size_t first, size_t count,
                     CycleShuffler& shuffler);
