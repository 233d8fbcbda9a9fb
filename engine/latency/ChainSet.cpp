// The chain set's random cycles.
#include "engine/latency/ChainSet.h"

static_assert(sizeof(size_t) == sizeof(void*), "a line's word holds an address");

namespace {

// splitmix64: small and fast, with a full 64-bit state; quality enough for a shuffle.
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
    return *reinterpret_cast<size_t*>(base + line * kChainSetLineBytes);
}

// One cycle through lines [first, first + count), kept as indices in the lines themselves
// (no second array of the block's size), then turned into addresses.
void LinkPart(unsigned char* base, size_t first, size_t count, Shuffler& shuffler)
{
    for (size_t i = 0; i < count; ++i)
        LineWord(base, first + i) = i;
    for (size_t i = count - 1; i > 0; --i) {
        const size_t j = shuffler.Below(i);  // j < i: Sattolo, one cycle
        const size_t t = LineWord(base, first + i);
        LineWord(base, first + i) = LineWord(base, first + j);
        LineWord(base, first + j) = t;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t next = first + LineWord(base, first + i);
        LineWord(base, first + i) = reinterpret_cast<size_t>(base + next * kChainSetLineBytes);
    }
}

}  // namespace

size_t ChainPartStart(size_t lines, int parts, int part)
{
    // lines × part / parts without overflowing: whole parts plus the share of the remainder.
    const size_t whole = lines / static_cast<size_t>(parts);
    const size_t rest = lines % static_cast<size_t>(parts);
    return whole * static_cast<size_t>(part) + rest * static_cast<size_t>(part) / static_cast<size_t>(parts);
}

std::vector<void*> LinkChainSet(void* block, size_t bytes, int chains, uint64_t seed)
{
    std::vector<void*> starts;
    const size_t lines = bytes / kChainSetLineBytes;
    if (chains < 1 || chains > kMostChains || lines / static_cast<size_t>(chains) < 2)
        return starts;
    unsigned char* base = static_cast<unsigned char*>(block);
    Shuffler shuffler(seed);
    for (int part = 0; part < chains; ++part) {
        const size_t first = ChainPartStart(lines, chains, part);
        LinkPart(base, first, ChainPartStart(lines, chains, part + 1) - first, shuffler);
        starts.push_back(base + first * kChainSetLineBytes);
    }
    return starts;
}
