// Our own random numbers (the bootstrap's draws, the latency chains' shuffle): a generator and
// a uniform index, so that a fixed seed gives the same draws with every compiler, library and
// platform.
#pragma once

#include <cstddef>
#include <cstdint>

// The 128-bit product of two 64-bit numbers from four 32-bit products: the same result where
// the compiler has no 128-bit type (the i686 build).
struct WideProduct
{
    uint64_t high;
    uint64_t low;
};

inline WideProduct MultiplyInHalves(uint64_t a, uint64_t b)
{
    const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh;
    const uint64_t highLow = aHigh * bLow, highHigh = aHigh * bHigh;
    const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

inline WideProduct MultiplyWide(uint64_t a, uint64_t b)
{
#ifdef __SIZEOF_INT128__
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
#else
    return MultiplyInHalves(a, b);
#endif
}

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

    // A whole number in [0, bound), every one equally likely (bound > 0): the high half of
    // draw × bound, with the draws whose low half falls below 2^64 mod bound rejected so that
    // no number is favoured. The remainder is worked out only when the low half is small,
    // so a draw rarely costs a division.
    uint64_t Below(uint64_t bound)
    {
        WideProduct product = MultiplyWide(Next(), bound);
        if (product.low < bound) {
            const uint64_t threshold = (0 - bound) % bound;
            while (product.low < threshold)
                product = MultiplyWide(Next(), bound);
        }
        return product.high;
    }

private:
    uint64_t m_state;
};
