// The bandwidth kernels, one function each; the kernel table is how the rest reaches them.
#pragma once
#include "engine/bandwidth/BandwidthKernel.h"

// Declares nine kernels for a width, all with the same signature, so that the kernel table can
// hold them in one array of function pointers. The width is pasted onto each name, and a missing
// definition shows up only at link time.
#define TV_DECLARE_KERNELS(BITS)                                                             \
    void ReadKernel##BITS(const KernelBlocks&, size_t, uint32_t);                            \
    void WriteKernel##BITS(const KernelBlocks&, size_t, uint32_t);                           \
    void CopyKernel##BITS(const KernelBlocks&, size_t, uint32_t);                            \
    void WriteNtKernel##BITS(const KernelBlocks&, size_t, uint32_t);                         \
    void CopyNtKernel##BITS(const KernelBlocks&, size_t, uint32_t);                          \
    void TriadKernel##BITS(const KernelBlocks&, size_t, uint32_t);                           \
    void Mix3To1Kernel##BITS(const KernelBlocks&, size_t, uint32_t);                         \
    void Mix2To1Kernel##BITS(const KernelBlocks&, size_t, uint32_t);                         \
    void Mix1To1Kernel##BITS(const KernelBlocks&, size_t, uint32_t);

// Widths above 64 are declared for 32-bit code too; whether the processor can run them is decided
// at run time from the table row.
TV_DECLARE_KERNELS(32)
#if defined(__x86_64__)
TV_DECLARE_KERNELS(64)
#endif
TV_DECLARE_KERNELS(128)
TV_DECLARE_KERNELS(256)
TV_DECLARE_KERNELS(512)

#undef TV_DECLARE_KERNELS
