// The bandwidth kernels, one function each; the kernel table is how the rest reaches them.
#pragma once
#include "engine/bandwidth/BandwidthKernel.h"

#define TV_KERNEL(SYMBOL, NAME, KIND, BITS, NEEDS, STEP, BLOCKS, READ, WRITTEN, NT, INSNS, REGS, \
                  ROUND)                                                                        \
    void SYMBOL(const KernelBlocks&, size_t, uint32_t);
#include "engine/bandwidth/KernelList.inc"
#undef TV_KERNEL
