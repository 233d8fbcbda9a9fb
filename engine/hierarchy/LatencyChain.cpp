// The random cycle and the loop that follows it.
#include "engine/hierarchy/LatencyChain.h"

#include "engine/RandomCycle.h"

void* LinkRandomCycle(void* block, size_t bytes, uint64_t seed)
{
    CycleShuffler shuffler(seed);
    LinkRandomLines(static_cast<unsigned char*>(block), kChainLineBytes, 0,
                    bytes / kChainLineBytes, shuffler);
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
