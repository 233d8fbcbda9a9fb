// The 256-bit bandwidth kernels: AVX.
#include "engine/bandwidth/KernelFunctions.h"

#include "engine/bandwidth/KernelAsm.h"

#define TV_AVX_KERNEL(NAME, SETUP, STEP, BODY, AFTER)                                        \
    TV_VECTOR_KERNEL(NAME, "avx", SETUP, STEP, BODY, AFTER)

// VMOVDQA through YMM0-3, four registers (128 bytes) an iteration, two a line in the mixes;
// VMOVNTDQ for the non-temporal stores, the pattern in YMM4. VZEROUPPER leaves no dirty
// upper halves to slow the SSE code that follows.
TV_WIDTH_KERNELS(TV_AVX_KERNEL, 256, "32", "128", "vmovdqa", "vmovdqa", "vmovntdq",
                 "%%ymm0, %%ymm1, %%ymm2, %%ymm3", "4", "%%ymm0, %%ymm1", "2", "%%ymm1",
                 "vmovdqa %[pattern], %%ymm4\n\t", "%%ymm4", "vzeroupper\n\t")

// a = b + s·c on doubles: VMOVAPD c, VMULPD by s (YMM7), VADDPD b, VMOVAPD to a.
TV_AVX_KERNEL(TriadKernel256, "vmovapd %[scale], %%ymm7\n\t", "128",
              TV_REPT("1",
                      ".irp r, %%ymm0, %%ymm1, %%ymm2, %%ymm3\n\t"
                      "vmovapd tv_ld(%[scaled],%[i]), \\r\n\t"
                      "vmulpd %%ymm7, \\r, \\r\n\t"
                      "vaddpd tv_ld(%[source],%[i]), \\r, \\r\n\t"
                      "vmovapd \\r, tv_ld(%[target],%[i])\n\t"
                      ".set tv_ld, tv_ld + 32\n\t"
                      ".endr\n\t"),
              "vzeroupper\n\t")
