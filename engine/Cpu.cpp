// The processor's features, from CPUID.
#include "engine/Cpu.h"

#include <cpuid.h>

bool CpuHasMmx()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid fails on processors without the CPUID instruction: no MMX there either.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    return (edx & bit_MMX) != 0;
}
