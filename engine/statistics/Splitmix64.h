// The bootstrap's random numbers: our own generator and uniform index, so that a fixed seed
// gives the same draws with every compiler, library and platform.
#pragma once

#include <cstddef>
#include <cstdint>

// splitmix64: a 64-bit counter stepped by the golden ratio and mixed by two multiplications.
class Splitmix64
{
public:
    explicit Splitmix64(uint64_t seed) : m_state(seed) {}

    uint64_t Next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [0, bound), every one equally likely (bound > 0): draws below
    // 2^64 mod bound are rejected, so that the remainder has no bias towards small numbers.
    uint64_t Below(uint64_t bound)
    {
        const uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            const uint64_t draw = Next();
            if (draw >= threshold)
                return draw % bound;
        }
    }

private:
    uint64_t m_state;
};
