// The bandwidth kernels in general registers: 32 bits, and 64 bits in x86-64 code.
#include "engine/bandwidth/KernelFunctions.h"

#include "engine/bandwidth/KernelAsm.h"

// MOV through two registers, 64 bytes an iteration; the non-temporal stores are MOVNTI.
#define TV_GENERAL_KERNEL_32(NAME, SETUP, STEP, BODY, AFTER)                                 \
    TV_GENERAL_KERNEL(NAME, uint32_t, SETUP, STEP, BODY, AFTER)
#define TV_GENERAL_KERNEL_64(NAME, SETUP, STEP, BODY, AFTER)                                 \
    TV_GENERAL_KERNEL(NAME, uint64_t, SETUP, STEP, BODY, AFTER)

// a = b + s·c on integers: MOV c, IMUL by s, ADD b, MOV to a.
#define TV_GENERAL_TRIAD_BODY(W)                                                             \
    TV_REPT("64/(2*" W ")",                                                                  \
            ".irp r, %[v0], %[v1]\n\t"                                                       \
            "mov tv_ld(%[scaled],%[i]), \\r\n\t"                                             \
            "imul $" TV_TRIAD_SCALE ", \\r, \\r\n\t"                                         \
            "add tv_ld(%[source],%[i]), \\r\n\t"                                             \
            "mov \\r, tv_ld(%[target],%[i])\n\t"                                             \
            ".set tv_ld, tv_ld + " W "\n\t"                                                  \
            ".endr\n\t")

TV_WIDTH_KERNELS(TV_GENERAL_KERNEL_32, 32, "4", "64", "mov", "mov", "movnti",
                 "%[v0], %[v1]", "2", "%[v0], %[v1]", "2", "%[v1]",
                 "mov %[pattern], %[v0]\n\t", "%[v0]", "")
TV_GENERAL_KERNEL_32(TriadKernel32, "", "64", TV_GENERAL_TRIAD_BODY("4"), "")

#if defined(__x86_64__)
TV_WIDTH_KERNELS(TV_GENERAL_KERNEL_64, 64, "8", "64", "mov", "mov", "movnti",
                 "%[v0], %[v1]", "2", "%[v0], %[v1]", "2", "%[v1]",
                 "mov %[pattern], %[v0]\n\t", "%[v0]", "")
TV_GENERAL_KERNEL_64(TriadKernel64, "", "64", TV_GENERAL_TRIAD_BODY("8"), "")
#endif
