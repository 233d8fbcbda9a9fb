// CPUID and XGETBV through GCC's <cpuid.h>.
#include "engine/machine/Cpuid.h"

#include <cpuid.h>

#include <cstring>

// Reads the processor's own registers and turns some answers into texts or flags. AskCpuidLeaf
// checks that a leaf exists before asking it and leaves the caller's registers alone when it
// returns false; the vendor, brand and MMX questions go through it. ReadXcr0 makes no check of its
// own.
bool AskCpuidLeaf(uint32_t leaf, uint32_t subleaf, CpuidRegisters& r)
{
    // __get_cpuid_max is 0 where there is no CPUID instruction; on i686 it tests for one.
    if (__get_cpuid_max(0, nullptr) == 0)
        return false;
    if ((leaf & 0xF0000000u) != 0x40000000u) {
        // The top bit picks the range: leaf 0x80000003 is held against the highest extended leaf,
        // leaf 1 against the highest basic one.
        const unsigned highest = __get_cpuid_max(leaf & 0x80000000u, nullptr);
        if (highest == 0 || highest < leaf)
            return false;
    }
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid_count(leaf, subleaf, eax, ebx, ecx, edx);
    r = {eax, ebx, ecx, edx};
    return true;
}

uint64_t ReadXcr0()
{
    uint32_t low = 0, high = 0;
    // ECX selects register 0, and the answer comes in EDX:EAX. Where the system has not enabled
    // XSAVE, the instruction faults.
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<uint64_t>(high) << 32) | low;
}

std::string CpuidVendor()
{
    CpuidRegisters r;
    if (!AskCpuidLeaf(0, 0, r))
        return std::string();
    char text[13] = {};
    // The vendor's twelve letters lie in EBX, EDX, ECX, in that order; the thirteenth byte stays
    // zero and ends the text.
    std::memcpy(text, &r.ebx, 4);
    std::memcpy(text + 4, &r.edx, 4);
    std::memcpy(text + 8, &r.ecx, 4);
    return text;
}

std::string CpuidBrand()
{
    char text[49] = {};
    for (uint32_t i = 0; i < 3; ++i) {
        CpuidRegisters r;
        if (!AskCpuidLeaf(0x80000002u + i, 0, r))
            return std::string();
        // Copies the whole struct, so its fields must stay in the order eax, ebx, ecx, edx with
        // nothing added. Three leaves fill 48 bytes, and the 49th ends the text.
        std::memcpy(text + 16 * i, &r, 16);
    }
    const std::string brand = text;
    const size_t first = brand.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return brand.substr(first, brand.find_last_not_of(' ') - first + 1);
}

bool CpuHasMmx()
{
    CpuidRegisters r;
    return AskCpuidLeaf(1, 0, r) && (r.edx & bit_MMX) != 0;
}
