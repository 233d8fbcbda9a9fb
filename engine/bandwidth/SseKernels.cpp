// The 128-bit bandwidth kernels: SSE2.
#include "engine/bandwidth/KernelFunctions.h"

#include "engine/bandwidth/KernelAsm.h"

#define TV_SSE2_KERNEL(NAME, SETUP, STEP, BODY, AFTER)                                       \
    TV_VECTOR_KERNEL(NAME, "sse2", SETUP, STEP, BODY, AFTER)

// MOVDQA through XMM0-3, four registers (64 bytes) an iteration; MOVNTDQ for the
// non-temporal stores, the pattern in XMM4.
TV_WIDTH_KERNELS(TV_SSE2_KERNEL, 128, "16", "64", "movdqa", "movdqa", "movntdq",
                 "%%xmm0, %%xmm1, %%xmm2, %%xmm3", "4", "%%xmm0, %%xmm1, %%xmm2, %%xmm3", "4",
                 "%%xmm3", "movdqa %[pattern], %%xmm4\n\t", "%%xmm4", "")

// a = b + s·c on doubles: MOVAPD c, MULPD by s (XMM7), ADDPD b, MOVAPD to a.
TV_SSE2_KERNEL(TriadKernel128, "movapd %[scale], %%xmm7\n\t", "64",
               TV_REPT("1",
                       ".irp r, %%xmm0, %%xmm1, %%xmm2, %%xmm3\n\t"
                       "movapd tv_ld(%[scaled],%[i]), \\r\n\t"
                       "mulpd %%xmm7, \\r\n\t"
                       "addpd tv_ld(%[source],%[i]), \\r\n\t"
                       "movapd \\r, tv_ld(%[target],%[i])\n\t"
                       ".set tv_ld, tv_ld + 16\n\t"
                       ".endr\n\t"),
               "")
