// The table of bandwidth kernels, built once from the kinds and the widths.
#include "engine/bandwidth/KernelTable.h"

#include "engine/bandwidth/KernelFunctions.h"

namespace {

// Crosses a list of access kinds with a list of register widths to make one row per pair, named
// kind-width, such as "copy-nt-128". The rows are built on first use and then shared, and lookups
// by name return pointers into them. A row may exist without a function to run, so callers check
// that a kernel is available before they call it.
struct KindFacts
{
    KernelKind kind;
    const char* name;
    unsigned blocks;
    double read;
    double written;
    bool nonTemporal;
    unsigned mixLines;  // lines of a group in a mix, 0 elsewhere
};

// Mixes: of every group of lines, the first are read and the rest written (3:1 reads 3 lines
// of every 4, and writes the fourth).
constexpr KindFacts kKinds[] = {
    {KernelKind::Read, "read", 1, 1, 0, false, 0},
    {KernelKind::Write, "write", 1, 0, 1, false, 0},
    {KernelKind::Copy, "copy", 2, 1, 1, false, 0},
    {KernelKind::WriteNt, "write-nt", 1, 0, 1, true, 0},
    {KernelKind::CopyNt, "copy-nt", 2, 1, 1, true, 0},
    {KernelKind::Triad, "triad", 3, 2, 1, false, 0},
    {KernelKind::Mix3To1, "mix-3:1", 1, 3.0 / 4, 1.0 / 4, false, 4},
    {KernelKind::Mix2To1, "mix-2:1", 1, 2.0 / 3, 1.0 / 3, false, 3},
    {KernelKind::Mix1To1, "mix-1:1", 1, 1.0 / 2, 1.0 / 2, false, 2},
};
constexpr unsigned kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

// The function array is matched to the kinds by position alone. All kernels have one type, so a
// swapped pair would compile and run under the wrong name, and a kind added without its function
// would get a null pointer.
struct WidthFacts
{
    unsigned bits;
    InstructionSet needs;
    KernelFunction functions[kKindCount];  // in the order of kKinds
};

#define TV_KERNELS_OF(BITS)                                                                  \
    {                                                                                        \
        ReadKernel##BITS, WriteKernel##BITS, CopyKernel##BITS, WriteNtKernel##BITS,          \
            CopyNtKernel##BITS, TriadKernel##BITS, Mix3To1Kernel##BITS, Mix2To1Kernel##BITS, \
            Mix1To1Kernel##BITS                                                              \
    }

// Without x86-64 the 64-bit entry keeps its rows, with null functions, so the names are still
// found and can be reported as unavailable.
const WidthFacts kWidths[] = {
    {32, InstructionSet::General32, TV_KERNELS_OF(32)},
#if defined(__x86_64__)
    {64, InstructionSet::General64, TV_KERNELS_OF(64)},
#else
    {64, InstructionSet::General64, {}},
#endif
    {128, InstructionSet::Sse2, TV_KERNELS_OF(128)},
    {256, InstructionSet::Avx, TV_KERNELS_OF(256)},
    {512, InstructionSet::Avx512F, TV_KERNELS_OF(512)},
};

KernelRow MakeRow(const KindFacts& kind, const WidthFacts& width, KernelFunction run)
{
    KernelRow row;
    row.name = std::string(kind.name) + "-" + std::to_string(width.bits);
    row.kind = kind.kind;
    row.widthBits = width.bits;
    row.needs = width.needs;
    // MOVNTI, the non-temporal store of the general registers, came with SSE2.
    if (kind.nonTemporal && width.needs == InstructionSet::General32)
        row.needs = InstructionSet::Sse2;
    // A step is the larger of 64 bytes and four registers: 16 bytes become 64 at 32 bits, while
    // 512 bits give 256. A mix takes its whole group of lines at any width, so mix-3:1 steps by
    // 256. This must equal the STEP of the assembler loop, whose index has to land exactly on zero
    // to end.
    const unsigned fourRegisters = 4 * width.bits / 8;
    row.stepBytes = kind.mixLines ? kind.mixLines * 64 : (fourRegisters > 64 ? fourRegisters : 64);
    row.blocks = kind.blocks;
    row.bytesRead = kind.read;
    row.bytesWritten = kind.written;
    // An ordinary store counts twice, for the line read before it is written and for the
    // write-back: copy gives 1 + 2 = 3, copy-nt 1 + 1 = 2, mix-3:1 0.75 + 0.5 = 1.25.
    row.busBytes = kind.read + kind.written * (kind.nonTemporal ? 1 : 2);
    row.nonTemporal = kind.nonTemporal;
    row.run = run;
    return row;
}

std::vector<KernelRow> BuildTable()
{
    std::vector<KernelRow> table;
    for (const WidthFacts& width : kWidths)
        for (unsigned k = 0; k < kKindCount; ++k)
            table.push_back(MakeRow(kKinds[k], width, width.functions[k]));
    return table;
}

}  // namespace

const std::vector<KernelRow>& KernelTable()
{
    // Never changed once built, so row pointers stay valid until the program's static objects are
    // destroyed.
    static const std::vector<KernelRow> table = BuildTable();
    return table;
}

const KernelRow* FindKernel(const std::string& name)
{
    for (const KernelRow& row : KernelTable())
        if (row.name == name)
            return &row;
    return nullptr;
}

const char* KernelMissing(const KernelRow& row, const ProcessorFeatures& features)
{
    const char* missing = MissingFor(row.needs, features);
    // A missing processor feature is reported first; the null function matters only when the
    // processor would do.
    if (missing == nullptr && row.run == nullptr)
        return "not built into this program";
    return missing;
}

size_t WholeSteps(const KernelRow& row, size_t size)
{
    // Rounds down: with a step of 64, 200 gives 192 and 63 gives 0.
    return size - size % row.stepBytes;
}
