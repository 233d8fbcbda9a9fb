// The kernels that follow several chains at once: one per chain count from 1 to 64, each with
// exactly one dependent load per chain per step, the chains' steps interleaved.
#pragma once

#include <cstddef>

// Follows the chains for turns × stepsPerTurn steps of every chain. pointers[i] holds chain
// i's place on entry and its place on return. 0 turns load nothing.
using ChainKernel = void (*)(void** pointers, size_t turns);

// Up to this many chains live in registers for the whole walk (i686 has six registers free
// for the kernel, one of them the turn counter; x86-64 has fourteen). Beyond it each chain's
// pointer lives in a slot in memory: per step one load of the slot, the dependent load
// through it and the store back. Then the store's forwarding to the next step's slot load
// (a few cycles, from L1) lies in every chain's path as well, beside the load it times.
const int kChainsInRegisters = sizeof(void*) == 8 ? 8 : 4;

struct ChainKernelEntry
{
    int chains;
    int stepsPerTurn;   // enough steps a turn for 16 loads or more: the loop's two instructions stay small
    bool inRegisters;
    ChainKernel follow;
};

// The kernel for 1..64 chains; nullptr for any other count.
const ChainKernelEntry* ChainKernelFor(int chains);
