// The 512-bit bandwidth kernels: AVX-512F.
#include "engine/bandwidth/KernelFunctions.h"

#include "engine/bandwidth/KernelAsm.h"

#define TV_AVX512_KERNEL(NAME, SETUP, STEP, BODY, AFTER)                                     \
    TV_VECTOR_KERNEL(NAME, "avx512f", SETUP, STEP, BODY, AFTER)

// VMOVDQA64 through ZMM0-3, four registers (256 bytes) an iteration, one a line in the mixes;
// VMOVNTDQ for the non-temporal stores, the pattern in ZMM4.
TV_WIDTH_KERNELS(TV_AVX512_KERNEL, 512, "64", "256", "vmovdqa64", "vmovdqa64", "vmovntdq",
                 "%%zmm0, %%zmm1, %%zmm2, %%zmm3", "4", "%%zmm0", "1", "%%zmm0",
                 "vmovdqa64 %[pattern], %%zmm4\n\t", "%%zmm4", "vzeroupper\n\t")

// a = b + s·c on doubles: VMOVAPD c, VMULPD by s (ZMM7), VADDPD b, VMOVAPD to a.
TV_AVX512_KERNEL(TriadKernel512, "vmovapd %[scale], %%zmm7\n\t", "256",
                 TV_REPT("1",
                         ".irp r, %%zmm0, %%zmm1, %%zmm2, %%zmm3\n\t"
                         "vmovapd tv_ld(%[scaled],%[i]), \\r\n\t"
                         "vmulpd %%zmm7, \\r, \\r\n\t"
                         "vaddpd tv_ld(%[source],%[i]), \\r, \\r\n\t"
                         "vmovapd \\r, tv_ld(%[target],%[i])\n\t"
                         ".set tv_ld, tv_ld + 64\n\t"
                         ".endr\n\t"),
                 "vzeroupper\n\t")
