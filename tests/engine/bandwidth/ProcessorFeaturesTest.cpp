// The instruction sets read from fake CPUID answers, and from this processor.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/ProcessorFeatures.h"

namespace {

// Checks which instruction sets may be used, first on made-up CPUID answers and then on the real
// processor. The made-up answers go through FeaturesFromCpuid, and MissingFor turns the resulting
// features into a reason, or into null when a set may run. The bit masks here are combined into
// those answers, so that what the processor has and what the operating system enables can be
// varied apart. The last test compares the features read from this processor with the flags Linux
// lists.
constexpr uint32_t kSse2 = 1u << 26;     // leaf 1 EDX
constexpr uint32_t kOsxsave = 1u << 27;  // leaf 1 ECX
constexpr uint32_t kAvx = 1u << 28;      // leaf 1 ECX
constexpr uint32_t kAvx2 = 1u << 5;      // leaf 7 EBX
constexpr uint32_t kAvx512f = 1u << 16;  // leaf 7 EBX

// The arguments are not checked against each other, so a case can hold contradictory answers, such
// as AVX-512 bits in leaf 7 with maxLeaf 6. The default 0xD is above 7, so leaf 7 counts unless a
// case lowers it.
CpuidAnswers Answers(uint32_t leaf1Ecx, uint32_t leaf1Edx, uint32_t leaf7Ebx, uint64_t xcr0,
                     uint32_t maxLeaf = 0xD)
{
    CpuidAnswers answers;
    answers.hasCpuid = true;
    answers.maxLeaf = maxLeaf;
    answers.leaf1Ecx = leaf1Ecx;
    answers.leaf1Edx = leaf1Edx;
    answers.leaf7Ebx = leaf7Ebx;
    answers.xcr0 = xcr0;
    return answers;
}

// MissingFor gives null for a set that may run. Turning that into an empty std::string makes
// EXPECT_EQ compare text, where two char pointers would be compared by address.
std::string Why(InstructionSet set, const ProcessorFeatures& features)
{
    const char* missing = MissingFor(set, features);
    return missing ? missing : "";
}

const char* const kNoYmm = "the operating system has not enabled AVX state";
const char* const kNoZmm = "the operating system has not enabled AVX-512 state";

struct FeatureCase
{
    const char* what;
    CpuidAnswers answers;
    // What is missing for SSE2, AVX, AVX2, AVX-512F ("" where the kernels may run).
    const char* sse2;
    const char* avx;
    const char* avx2;
    const char* avx512;
};

TEST(FeaturesFromCpuid, SaysWhatTheProcessorOrTheOperatingSystemLacks)
{
    const uint32_t all7 = kAvx2 | kAvx512f;
    const uint32_t avxOs = kAvx | kOsxsave;
    // A missing processor bit is named before missing state: with XCR0 0x3 and no AVX-512F bit,
    // the answer for AVX-512F is still the bit. In XCR0, bit 2 is the YMM state and bits 5 to 7
    // are the three AVX-512 parts, so 0x67 lacks bit 7 and fails where 0xE7 passes.
    const FeatureCase cases[] = {
        {"no CPUID at all", CpuidAnswers{}, "needs SSE2", "needs AVX", "needs AVX2",
         "needs AVX-512F"},
        {"SSE2 only", Answers(0, kSse2, 0, 0), "", "needs AVX", "needs AVX2", "needs AVX-512F"},
        {"AVX, but the OS saves no YMM state", Answers(avxOs, kSse2, kAvx2, 0x3), "", kNoYmm,
         kNoYmm, "needs AVX-512F"},
        {"AVX and XCR0 with YMM, but no OSXSAVE: XCR0 means nothing",
         Answers(kAvx, kSse2, kAvx2, 0x7), "", kNoYmm, kNoYmm, "needs AVX-512F"},
        {"AVX without AVX2", Answers(avxOs, kSse2, 0, 0x7), "", "", "needs AVX2",
         "needs AVX-512F"},
        {"AVX-512F, but the OS saves only YMM state", Answers(avxOs, kSse2, all7, 0x7), "", "", "",
         kNoZmm},
        {"AVX-512F, the OS saves the opmask and ZMM_Hi256 but not Hi16_ZMM",
         Answers(avxOs, kSse2, all7, 0x67), "", "", "", kNoZmm},
        {"AVX-512F, the OS saves everything", Answers(avxOs, kSse2, all7, 0xE7), "", "", "", ""},
        {"AVX-512 bits in leaf 7, but the processor has no leaf 7",
         Answers(avxOs, kSse2, all7, 0xE7, 6), "", "", "needs AVX2", "needs AVX-512F"},
        {"AVX-512 state without AVX: the 256-bit kernels still need AVX",
         Answers(kOsxsave, kSse2, kAvx512f, 0xE7), "", "needs AVX", "needs AVX2", ""},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessorFeatures features = FeaturesFromCpuid(c.answers);
        EXPECT_EQ(Why(InstructionSet::Sse2, features), c.sse2);
        EXPECT_EQ(Why(InstructionSet::Avx, features), c.avx);
        EXPECT_EQ(Why(InstructionSet::Avx2, features), c.avx2);
        EXPECT_EQ(Why(InstructionSet::Avx512F, features), c.avx512);
        // The 32-bit general registers depend on no CPUID bit, so they must be usable in each
        // case, even without CPUID.
        EXPECT_EQ(Why(InstructionSet::General32, features), "");
    }
}

TEST(FeaturesFromCpuid, SixtyFourBitRegistersOnlyInX8664Code)
{
    ProcessorFeatures features = FeaturesFromCpuid(CpuidAnswers{});
    // This comes from how the program was built and not from CPUID, which is why empty answers are
    // enough here.
    EXPECT_EQ(features.code64, sizeof(void*) == 8);
    // The field is set by hand both ways, so that either build tests both outcomes.
    features.code64 = false;
    EXPECT_EQ(Why(InstructionSet::General64, features),
              "needs x86-64: a 32-bit program has no 64-bit general registers");
    features.code64 = true;
    EXPECT_EQ(Why(InstructionSet::General64, features), "");
}

#if !defined(_WIN32)
// The flags Linux lists for the first processor; empty where there is no /proc/cpuinfo.
std::set<std::string> CpuinfoFlags()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.compare(0, 5, "flags") != 0)
            continue;
        // Without a colon, find gives npos, and npos + 1 wraps to 0, so the whole line is split
        // instead of substr throwing.
        std::istringstream words(line.substr(line.find(':') + 1));
        std::set<std::string> flags;
        for (std::string flag; words >> flag;)
            flags.insert(flag);
        return flags;
    }
    return {};
}
#endif

// Linux lists avx, avx2 and avx512f only where it saves their state, as XGETBV must tell too.
TEST(ReadProcessorFeatures, AgreesWithTheFlagsOfProcCpuinfo)
{
#if defined(_WIN32)
    GTEST_SKIP() << "no /proc/cpuinfo for a Windows program";
#else
    const std::set<std::string> flags = CpuinfoFlags();
    if (flags.empty())
        GTEST_SKIP() << "no flags in /proc/cpuinfo";
    const ProcessorFeatures features = ReadProcessorFeatures();
    const struct
    {
        const char* flag;
        InstructionSet set;
    } pairs[] = {{"sse2", InstructionSet::Sse2},
                 {"avx", InstructionSet::Avx},
                 {"avx2", InstructionSet::Avx2},
                 {"avx512f", InstructionSet::Avx512F}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.flag);
        // The comparison works both ways: a listed flag must have nothing missing, and an unlisted
        // one must have a reason.
        EXPECT_EQ(flags.count(pair.flag) == 1, MissingFor(pair.set, features) == nullptr)
            << Why(pair.set, features);
    }
    EXPECT_EQ(Why(InstructionSet::General64, features), "");
#endif
}

}  // namespace
