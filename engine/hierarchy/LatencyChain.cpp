// The random cycle and the loop that follows it.
#include "engine/hierarchy/LatencyChain.h"

static_assert(sizeof(size_t) == sizeof(void*), "a line's word holds an address");

namespace {

// splitmix64: a small, fast generator with a full 64-bit state; quality enough for a shuffle.
class Shuffler
{
public:
    explicit Shuffler(uint64_t seed) : m_state(seed) {}

    // A number in 0 .. bound - 1 for bound below 2^32, by multiplying instead of dividing
    // (a 64-bit division is a library call on i686).
    size_t Below(size_t bound)
    {
        const uint64_t high = Next() >> 32;
        return static_cast<size_t>((high * static_cast<uint64_t>(bound)) >> 32);
    }

private:
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    uint64_t m_state;
};

size_t& LineWord(unsigned char* base, size_t line)
{
    return *reinterpret_cast<size_t*>(base + line * kChainLineBytes);
}

}  // namespace

void* LinkRandomCycle(void* block, size_t bytes, uint64_t seed)
{
    unsigned char* base = static_cast<unsigned char*>(block);
    const size_t lines = bytes / kChainLineBytes;
    // The permutation is kept in the lines themselves, as indices, then turned into addresses:
    // no second array of the block's size is needed.
    for (size_t i = 0; i < lines; ++i)
        LineWord(base, i) = i;
    Shuffler shuffler(seed);
    for (size_t i = lines - 1; i > 0; --i) {
        const size_t j = shuffler.Below(i);  // j < i: Sattolo, one cycle
        const size_t t = LineWord(base, i);
        LineWord(base, i) = LineWord(base, j);
        LineWord(base, j) = t;
    }
    for (size_t i = 0; i < lines; ++i)
        LineWord(base, i) = reinterpret_cast<size_t>(base + LineWord(base, i) * kChainLineBytes);
    return block;
}

// Sixteen loads per turn keep the loop's own two instructions a small part of each turn;
// they do not lengthen the chain, which only the loads make up.
void* FollowChain(void* start, size_t groups)
{
    if (groups == 0)
        return start;
    void* p = start;
    asm volatile(
        ".p2align 6\n"
        "1:\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "mov (%[p]), %[p]\n\t"
        "sub $1, %[groups]\n\t"
        "jnz 1b"
        : [p] "+r"(p), [groups] "+r"(groups)
        :
        : "memory", "cc");
    return p;
}
