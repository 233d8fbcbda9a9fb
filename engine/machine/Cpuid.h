// The one reader of CPUID (and XGETBV): every question to the processor itself goes
// through here, the window program's MMX question included.
#pragma once

#include <cstdint>
#include <string>

struct CpuidRegisters
{
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// The answer to leaf 'leaf', subleaf 'subleaf'. False where the processor has no CPUID
// instruction (an early i486) or not that basic or extended leaf. A hypervisor leaf
// (0x4000xxxx) is asked as it is: it means something only where leaf 1 reports a hypervisor.
bool AskCpuidLeaf(uint32_t leaf, uint32_t subleaf, CpuidRegisters& answer);

// XGETBV 0; only to be asked where leaf 1 reports OSXSAVE.
uint64_t ReadXcr0();

// Leaf 0's vendor ("GenuineIntel"), leaves 0x80000002-4's brand (spaces trimmed); "" when
// the processor does not say.
std::string CpuidVendor();
std::string CpuidBrand();

// True when leaf 1 reports MMX (always on x86-64).
bool CpuHasMmx();
