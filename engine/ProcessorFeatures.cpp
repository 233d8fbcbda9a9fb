// The instruction sets from CPUID and XGETBV, and why a kernel cannot run.
#include "engine/ProcessorFeatures.h"

#include "engine/machine/Cpuid.h"

namespace {

constexpr uint32_t kLeaf1EdxSse2 = 1u << 26;
constexpr uint32_t kLeaf1EcxOsxsave = 1u << 27;
constexpr uint32_t kLeaf1EcxAvx = 1u << 28;
constexpr uint32_t kLeaf7EbxAvx2 = 1u << 5;
constexpr uint32_t kLeaf7EbxAvx512f = 1u << 16;

// XCR0: x87 (bit 0) is always set; AVX needs SSE (1) and AVX (2) state, AVX-512 also the
// opmask (5), the upper halves of ZMM0-15 (6) and ZMM16-31 (7), even in 32-bit code.
constexpr uint64_t kXcr0AvxState = 0x6;
// 0xE6 is bits 1, 2, 5, 6 and 7: 2 + 4 + 32 + 64 + 128 = 230. It contains the AVX mask, so AVX-512
// state implies AVX state.
constexpr uint64_t kXcr0Avx512State = 0xE6;

}  // namespace

// Works on the answers alone and executes no CPUID itself. Processor bits and operating system
// state stay separate, so that MissingFor can tell which of the two is lacking.
ProcessorFeatures FeaturesFromCpuid(const CpuidAnswers& answers)
{
    ProcessorFeatures features;
    // Set before the early return: it depends on the pointer size of the build, not on CPUID.
    features.code64 = sizeof(void*) == 8;
    if (!answers.hasCpuid || answers.maxLeaf < 1)
        return features;
    features.sse2 = (answers.leaf1Edx & kLeaf1EdxSse2) != 0;
    features.avx = (answers.leaf1Ecx & kLeaf1EcxAvx) != 0;
    // A processor asked for a leaf above its maximum may answer with another leaf's data, so leaf
    // 7 counts as 0 there.
    const uint32_t leaf7 = answers.maxLeaf >= 7 ? answers.leaf7Ebx : 0;
    features.avx2 = (leaf7 & kLeaf7EbxAvx2) != 0;
    features.avx512f = (leaf7 & kLeaf7EbxAvx512f) != 0;
    // Without OSXSAVE, XCR0 is neither readable nor meaningful: no extended state at all.
    const uint64_t xcr0 = (answers.leaf1Ecx & kLeaf1EcxOsxsave) != 0 ? answers.xcr0 : 0;
    // The comparison with the whole mask demands every bit: an XCR0 of 3 (x87 and SSE) leaves 2
    // after the AND, which is non-zero but not 6.
    features.osAvxState = (xcr0 & kXcr0AvxState) == kXcr0AvxState;
    features.osAvx512State = (xcr0 & kXcr0Avx512State) == kXcr0Avx512State;
    return features;
}

CpuidAnswers AskCpuid()
{
    CpuidAnswers answers;
    CpuidRegisters r;
    answers.hasCpuid = AskCpuidLeaf(0, 0, r);
    answers.maxLeaf = r.eax;
    if (!AskCpuidLeaf(1, 0, r))
        return answers;
    answers.leaf1Ecx = r.ecx;
    answers.leaf1Edx = r.edx;
    if (AskCpuidLeaf(7, 0, r))
        answers.leaf7Ebx = r.ebx;
    // XGETBV raises an invalid opcode exception while OSXSAVE is clear, so leaf 1 has to be read
    // and tested first.
    if ((answers.leaf1Ecx & kLeaf1EcxOsxsave) != 0)
        answers.xcr0 = ReadXcr0();
    return answers;
}

ProcessorFeatures ReadProcessorFeatures()
{
    return FeaturesFromCpuid(AskCpuid());
}

const char* InstructionSetName(InstructionSet set)
{
    switch (set) {
    case InstructionSet::General32: return "x86";
    case InstructionSet::General64: return "x86-64";
    case InstructionSet::Sse2: return "SSE2";
    case InstructionSet::Avx: return "AVX";
    case InstructionSet::Avx2: return "AVX2";
    case InstructionSet::Avx512F: return "AVX-512F";
    }
    return "?";
}

// The processor's own bit is tested before the operating system's state, so a processor without
// AVX is reported as such and not as a disabled state.
const char* MissingFor(InstructionSet set, const ProcessorFeatures& features)
{
    constexpr const char* kNoAvxState = "the operating system has not enabled AVX state";
    switch (set) {
    case InstructionSet::General32:
        return nullptr;
    case InstructionSet::General64:
        return features.code64 ? nullptr : "needs x86-64: a 32-bit program has no 64-bit "
                                           "general registers";
    case InstructionSet::Sse2:
        return features.sse2 ? nullptr : "needs SSE2";
    case InstructionSet::Avx:
        if (!features.avx)
            return "needs AVX";
        return features.osAvxState ? nullptr : kNoAvxState;
    case InstructionSet::Avx2:
        if (!features.avx2 || !features.avx)
            return "needs AVX2";
        return features.osAvxState ? nullptr : kNoAvxState;
    case InstructionSet::Avx512F:
        if (!features.avx512f)
            return "needs AVX-512F";
        // osAvxState needs no test of its own, because the AVX-512 mask covers its bits.
        return features.osAvx512State ? nullptr
                                      : "the operating system has not enabled AVX-512 state";
    }
    return "unknown instruction set";
}
