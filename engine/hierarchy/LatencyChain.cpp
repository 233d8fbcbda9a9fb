// The random cycle and the loop that follows it.
#include "engine/hierarchy/LatencyChain.h"

#include "engine/RandomCycle.h"
#include "engine/hierarchy/ChainWalk.h"

void* LinkRandomCycle(void* block, size_t bytes, uint64_t seed)
{
    CycleShuffler shuffler(seed);
    LinkRandomLines(static_cast<unsigned char*>(block), kChainLineBytes, 0,
                    bytes / kChainLineBytes, shuffler);
    return block;
}

// The chain walk's one-chain kernel: a turn is sixteen dependent loads, one group.
void* FollowChain(void* start, size_t groups)
{
    static_assert(ChainStepsPerTurn(1) == kChainLoadsPerGroup, "a turn is a group");
    void* position[1] = {start};
    FollowChainsInRegisters<1>(position, groups);
    return position[0];
}
