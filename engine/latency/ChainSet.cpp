// The chain set's random cycles.
#include "engine/latency/ChainSet.h"

#include "engine/RandomCycle.h"

// Cuts the block's lines into consecutive parts and links each into its own cycle, so no chain
// enters another's lines. Part lengths come from differences between neighbouring starts, which
// leaves no gap or overlap.
size_t ChainPartStart(size_t lines, int parts, int part)
{
    // lines × part / parts without overflowing: whole parts plus the share of the remainder.
    const size_t whole = lines / static_cast<size_t>(parts);
    const size_t rest = lines % static_cast<size_t>(parts);
    // Ten lines in three parts start at 0, 3 and 6 and end at 10.
    return whole * static_cast<size_t>(part) + rest * static_cast<size_t>(part) / static_cast<size_t>(parts);
}

std::vector<void*> LinkChainSet(void* block, size_t bytes, int chains, uint64_t seed)
{
    std::vector<void*> starts;
    const size_t lines = bytes / kChainSetLineBytes;
    // The chains < 1 test must precede the division, which would otherwise divide by zero.
    if (chains < 1 || chains > kMostChains || lines / static_cast<size_t>(chains) < 2)
        return starts;
    unsigned char* base = static_cast<unsigned char*>(block);
    CycleShuffler shuffler(seed);
    for (int part = 0; part < chains; ++part) {
        const size_t first = ChainPartStart(lines, chains, part);
        LinkRandomLines(base, kChainSetLineBytes, first,
                        ChainPartStart(lines, chains, part + 1) - first, shuffler);
        starts.push_back(base + first * kChainSetLineBytes);
    }
    return starts;
}
