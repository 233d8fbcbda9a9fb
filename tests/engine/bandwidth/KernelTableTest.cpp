// The kernel table: its rows, their byte counts and what each needs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/bandwidth/KernelTable.h"

namespace {

// Nine kinds at five widths make 45 distinct names, each of which must be found with its own
// width. Comparing that count with the table's size also catches a row outside this grid or a
// second row under one name, since either would make the table larger than the set.
TEST(KernelTable, HasEveryKindAtEveryWidthOnceAndFindsThemByName)
{
    std::set<std::string> names;
    for (const char* kind : {"read", "write", "copy", "write-nt", "copy-nt", "triad", "mix-3:1",
                             "mix-2:1", "mix-1:1"}) {
        for (unsigned width : {32u, 64u, 128u, 256u, 512u}) {
            const std::string name = std::string(kind) + "-" + std::to_string(width);
            const KernelRow* row = FindKernel(name);
            ASSERT_NE(row, nullptr) << name;
            EXPECT_EQ(row->widthBits, width);
            names.insert(name);
        }
    }
    EXPECT_EQ(names.size(), KernelTable().size());
    // Lookup takes the whole name exactly: an empty name, a kind without a width, an unlisted
    // width or ratio, other letter case and a trailing space all give null, not a nearest match.
    for (const char* unknown : {"", "copy", "copy-1024", "COPY-256", "copy-256 ", "mix-4:1-128"})
        EXPECT_EQ(FindKernel(unknown), nullptr) << '"' << unknown << '"';
}

// Moved bytes as likwid-bench and STREAM count them; bus bytes add the write-allocate read
// of every ordinary store.
TEST(KernelTable, CountsTheBytesMovedAndOnTheBus)
{
    // Byte figures are per byte of one block, so copy counts 1 read and 1 written over its two
    // blocks. A mix splits a single block: mix-3:1 reads 0.75 and writes 0.25, and the written
    // part counts twice on the bus, 0.75 + 2 × 0.25 = 1.25.
    const struct
    {
        const char* name;
        unsigned blocks;
        double read, written, bus;
    } cases[] = {
        {"read-64", 1, 1, 0, 1},           {"write-512", 1, 0, 1, 2},
        {"write-nt-32", 1, 0, 1, 1},       {"copy-256", 2, 1, 1, 3},
        {"copy-nt-128", 2, 1, 1, 2},       {"triad-512", 3, 2, 1, 4},
        {"mix-3:1-32", 1, 0.75, 0.25, 1.25}, {"mix-2:1-256", 1, 2.0 / 3, 1.0 / 3, 4.0 / 3},
        {"mix-1:1-128", 1, 0.5, 0.5, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KernelRow* row = FindKernel(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->blocks, c.blocks);
        EXPECT_DOUBLE_EQ(row->bytesRead, c.read);
        EXPECT_DOUBLE_EQ(row->bytesWritten, c.written);
        EXPECT_DOUBLE_EQ(row->busBytes, c.bus);
    }
    // The same rule is then held for the whole table, so a new row is covered without a case
    // above: triad gives 2 + 1 × 2 = 4, copy-nt 1 + 1 × 1 = 2. The flag must also agree with the
    // "-nt-" in the name.
    for (const KernelRow& row : KernelTable()) {
        EXPECT_DOUBLE_EQ(row.busBytes,
                         row.bytesRead + row.bytesWritten * (row.nonTemporal ? 1 : 2))
            << row.name;
        EXPECT_EQ(row.nonTemporal, row.name.find("-nt-") != std::string::npos) << row.name;
    }
}

TEST(KernelTable, StepsAreWholeLinesAndWholeRoundsOfRegisters)
{
    for (const KernelRow& row : KernelTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.stepBytes % 64, 0u);
        EXPECT_EQ(row.stepBytes % (row.widthBits / 8), 0u);
    }
    // A mix step holds a full group of lines, so mix-2:1 takes three lines, 192 bytes, even with
    // 32-bit registers.
    const struct
    {
        const char* name;
        unsigned step;
    } steps[] = {{"read-32", 64},     {"copy-128", 64},    {"triad-256", 128},
                 {"write-nt-512", 256}, {"mix-3:1-512", 256}, {"mix-2:1-32", 192},
                 {"mix-1:1-256", 128}};
    for (const auto& s : steps)
        EXPECT_EQ(FindKernel(s.name)->stepBytes, s.step) << s.name;
    const KernelRow& mix = *FindKernel("mix-2:1-64");
    // Sizes round down to a multiple of the step: 1000 / 192 gives 5 steps, 960 bytes. A size
    // below one step becomes 0.
    EXPECT_EQ(WholeSteps(mix, 1000), 960u);
    EXPECT_EQ(WholeSteps(mix, 192), 192u);
    EXPECT_EQ(WholeSteps(mix, 191), 0u);
}

TEST(KernelTable, NamesTheInstructionSetEachWidthNeeds)
{
    const struct
    {
        unsigned width;
        InstructionSet set;
    } widths[] = {{32, InstructionSet::General32},
                  {64, InstructionSet::General64},
                  {128, InstructionSet::Sse2},
                  {256, InstructionSet::Avx},
                  {512, InstructionSet::Avx512F}};
    for (const KernelRow& row : KernelTable()) {
        SCOPED_TRACE(row.name);
        for (const auto& w : widths) {
            if (w.width != row.widthBits)
                continue;
            // MOVNTI came with SSE2.
            const bool movnti = row.widthBits == 32 && row.nonTemporal;
            // The non-temporal 32-bit rows are the exception to the width table: they use general
            // registers but still need SSE2.
            EXPECT_EQ(row.needs, movnti ? InstructionSet::Sse2 : w.set);
        }
    }
}

TEST(KernelMissing, ListsAKernelTheMachineCannotRunWithTheReason)
{
    // Features are set by hand so the result does not depend on the machine running the test. The
    // processor has AVX-512F here but the system state is off, so the 512-bit rows must be refused
    // for the system's reason.
    ProcessorFeatures features;
    features.sse2 = features.avx = features.avx2 = features.avx512f = true;
    features.osAvxState = true;
    features.osAvx512State = false;
    features.code64 = true;
    for (const KernelRow& row : KernelTable()) {
        SCOPED_TRACE(row.name);
        const char* missing = KernelMissing(row, features);
        if (row.widthBits == 512) {
            ASSERT_NE(missing, nullptr);
            // Rows with no function in this build are left out, because they are refused whatever
            // the features say.
            EXPECT_STREQ(missing, "the operating system has not enabled AVX-512 state");
        } else if (row.run != nullptr) {
            EXPECT_EQ(missing, nullptr);
        }
    }
    // With SSE2 gone, two rows of the same width must differ: the need belongs to the row, not to
    // its width alone.
    features.sse2 = false;
    EXPECT_STREQ(KernelMissing(*FindKernel("write-nt-32"), features), "needs SSE2");
    EXPECT_EQ(KernelMissing(*FindKernel("write-32"), features), nullptr);
}

// In 32-bit code the 64-bit kernels are not built: listed, with the reason, never run.
TEST(KernelMissing, SixtyFourBitKernelsExistOnlyInX8664Code)
{
    const ProcessorFeatures features = ReadProcessorFeatures();
    for (const KernelRow& row : KernelTable()) {
        SCOPED_TRACE(row.name);
        const bool absent = row.widthBits == 64 && sizeof(void*) == 4;
        // A null function pointer marks a kernel that is not built, and it must occur for exactly
        // these rows. The reason from KernelMissing is what lets a caller skip the row before
        // calling through that pointer.
        EXPECT_EQ(row.run == nullptr, absent);
        if (absent) {
            EXPECT_STREQ(KernelMissing(row, features),
                         "needs x86-64: a 32-bit program has no 64-bit general registers");
        }
    }
}

}  // namespace
