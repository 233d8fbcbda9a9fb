// The kernels that follow several chains at once: one per chain count from 1 to 64, each with
// exactly one dependent load per chain per step, the chains' steps interleaved.
#pragma once

#include <cstddef>

#include "engine/hierarchy/ChainWalk.h"

// Follows the chains for turns × stepsPerTurn steps of every chain. pointers[i] holds chain
// i's place on entry and its place on return. 0 turns load nothing.
using ChainKernel = void (*)(void** pointers, size_t turns);

struct ChainKernelEntry
{
    int chains;
    int stepsPerTurn;   // enough steps a turn for 16 loads or more: the loop's two instructions stay small
    bool inRegisters;
    ChainKernel follow;
};

// The kernel for 1..64 chains; nullptr for any other count.
const ChainKernelEntry* ChainKernelFor(int chains);
