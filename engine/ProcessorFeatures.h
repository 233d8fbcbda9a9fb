// Which instruction sets this processor has and the operating system lets a program use.
#pragma once
#include <cstdint>

// The answers the features are read from: CPUID leaves 1 and 7 and, where the operating
// system saves the extended state (OSXSAVE), the XCR0 register through XGETBV.
struct CpuidAnswers
{
    bool hasCpuid = false;
    uint32_t maxLeaf = 0;    // CPUID 0: EAX
    uint32_t leaf1Ecx = 0;   // CPUID 1
    uint32_t leaf1Edx = 0;
    uint32_t leaf7Ebx = 0;   // CPUID 7, subleaf 0; read only where maxLeaf >= 7
    uint64_t xcr0 = 0;       // XGETBV 0; read only where OSXSAVE is set
};

// What the processor offers, and what of its register state the operating system saves.
struct ProcessorFeatures
{
    bool sse2 = false;
    bool avx = false;
    bool avx2 = false;
    bool avx512f = false;
    bool osAvxState = false;     // XMM and YMM state enabled in XCR0
    bool osAvx512State = false;  // and opmask, ZMM_Hi256 and Hi16_ZMM state
    bool code64 = false;         // this program is x86-64 code: 64-bit general registers
};

// The instruction sets a kernel may need.
enum class InstructionSet { General32, General64, Sse2, Avx, Avx2, Avx512F };

// The features the answers give; code64 is this build's.
ProcessorFeatures FeaturesFromCpuid(const CpuidAnswers& answers);

// Asks this processor (CPUID, XGETBV).
CpuidAnswers AskCpuid();
ProcessorFeatures ReadProcessorFeatures();

// "SSE2", "AVX-512F", ...
const char* InstructionSetName(InstructionSet set);

// Why a kernel needing `set` cannot run here ("needs AVX2", "the operating system has not
// enabled AVX-512 state"), or nullptr when it can.
const char* MissingFor(InstructionSet set, const ProcessorFeatures& features);
