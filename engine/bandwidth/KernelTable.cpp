// The table of bandwidth kernels, built once from the kernel list.
#include "engine/bandwidth/KernelTable.h"

#include "engine/bandwidth/KernelFunctions.h"

namespace {

// The 64-bit general kernels are built into x86-64 code only.
#if defined(__x86_64__)
#define TV_RUN_General64(SYMBOL) SYMBOL
#else
// The symbol is dropped, so nothing refers to a function this build lacks, yet the row stays in
// the table and KernelMissing can say why it won't run.
#define TV_RUN_General64(SYMBOL) nullptr
#endif
// BuildTable pastes a row's NEEDS onto TV_RUN_, so an instruction set new to the list needs its
// own macro here.
#define TV_RUN_General32(SYMBOL) SYMBOL
#define TV_RUN_Sse2(SYMBOL) SYMBOL
#define TV_RUN_Avx(SYMBOL) SYMBOL
#define TV_RUN_Avx2(SYMBOL) SYMBOL
#define TV_RUN_Avx512F(SYMBOL) SYMBOL

// For busBytes, a copy (1 read, 1 written) gives 1 + 1 × 2 = 3 with ordinary stores and 2 with
// non-temporal ones.
KernelRow MakeRow(const char* name, KernelKind kind, unsigned bits, InstructionSet needs,
                  unsigned step, unsigned blocks, double read, double written, bool nonTemporal,
                  KernelFunction run)
{
    KernelRow row;
    row.name = name;
    row.kind = kind;
    row.widthBits = bits;
    row.needs = needs;
    row.stepBytes = step;
    row.blocks = blocks;
    row.bytesRead = read;
    row.bytesWritten = written;
    // An ordinary store reads its line first; a non-temporal one does not.
    row.busBytes = read + written * (nonTemporal ? 1 : 2);
    row.nonTemporal = nonTemporal;
    row.run = run;
    return row;
}

std::vector<KernelRow> BuildTable()
{
    return {
#define TV_KERNEL(SYMBOL, NAME, KIND, BITS, NEEDS, STEP, BLOCKS, READ, WRITTEN, NT, INSNS, REGS, \
                  ROUND)                                                                        \
    MakeRow(NAME, KernelKind::KIND, BITS, InstructionSet::NEEDS, STEP, BLOCKS, READ, WRITTEN, NT, \
            TV_RUN_##NEEDS(SYMBOL)),
#include "engine/bandwidth/KernelList.inc"
#undef TV_KERNEL
    };
}

}  // namespace

const std::vector<KernelRow>& KernelTable()
{
    // Built on the first call and const from then on, so the row pointers FindKernel hands out
    // stay valid.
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
    // The processor is asked first; the build is blamed only when the processor has what the row
    // needs.
    const char* missing = MissingFor(row.needs, features);
    if (missing == nullptr && row.run == nullptr)
        return "not built into this program";
    return missing;
}

size_t WholeSteps(const KernelRow& row, size_t size)
{
    // With a step of 64, 200 becomes 192 and 50 becomes 0. stepBytes must not be 0.
    return size - size % row.stepBytes;
}
