// The assembler text the bandwidth kernels are built of, shared by every width.
#pragma once
// Each kernel is one asm statement: a pass loop around an inner loop that walks the block(s)
// from the start to the end. The operands are end pointers and one index %[i] that runs from
// -bytes up to 0, so that the step is one ADD, the end test its flags (JNZ), and one register
// serves every block. The body is written with the assembler's .rept/.irp over a register
// list; the offsets are the symbols tv_ld (loads) and tv_st (stores), set to 0 before each body
// and advanced by the width after each move, so that every move of a body has its own
// displacement and the objdump shows them all, one by one.
//
// The inner loop starts on a 64-byte boundary of the code (.p2align 6), as the engine's other
// kernels do; non-temporal kernels end with SFENCE, the AVX ones with VZEROUPPER.

#define TV_STR2(X) #X
#define TV_STR(X) TV_STR2(X)

// The pass loop: `start` is -bytes, `passes` at least 1.
#define TV_PASSES(STEP, BODY, AFTER)                                                       \
    "2:\n\t"                                                                               \
    "mov %[start], %[i]\n\t"                                                               \
    ".p2align 6\n"                                                                         \
    "1:\n\t"                                                                               \
    ".set tv_ld, 0\n\t"                                                                    \
    ".set tv_st, 0\n\t"                                                                    \
    BODY                                                                                   \
    "add $" STEP ", %[i]\n\t"                                                              \
    "jnz 1b\n\t"                                                                           \
    "subl $1, %[passes]\n\t"                                                               \
    "jnz 2b\n\t"                                                                           \
    AFTER

#define TV_REPT(COUNT, TEXT) ".rept " COUNT "\n\t" TEXT ".endr\n\t"

// One move per register of REGS, loads from BASE at tv_ld, stores to BASE at tv_st.
#define TV_LOAD_ROUND(INSN, BASE, REGS, WIDTH)                                             \
    ".irp r, " REGS "\n\t"                                                                 \
    INSN " tv_ld(%[" BASE "],%[i]), \\r\n\t"                                               \
    ".set tv_ld, tv_ld + " WIDTH "\n\t"                                                    \
    ".endr\n\t"
#define TV_STORE_ROUND(INSN, BASE, REGS, WIDTH)                                            \
    ".irp r, " REGS "\n\t"                                                                 \
    INSN " \\r, tv_st(%[" BASE "],%[i])\n\t"                                               \
    ".set tv_st, tv_st + " WIDTH "\n\t"                                                    \
    ".endr\n\t"

// The bodies every width shares. W: the width in bytes; STEP: bytes per iteration; REGS: the
// registers one round of loads fills (COUNT of them); LINE_REGS: the registers that one
// 64-byte line fills, LAST the last of them; FILL: the register holding the write pattern.
#define TV_READ_BODY(LOAD, REGS, COUNT, W, STEP)                                           \
    TV_REPT("(" STEP ")/((" W ")*(" COUNT "))", TV_LOAD_ROUND(LOAD, "source", REGS, W))
#define TV_WRITE_BODY(STORE, FILL, W, STEP)                                                \
    TV_REPT("(" STEP ")/(" W ")", TV_STORE_ROUND(STORE, "target", FILL, W))
#define TV_COPY_BODY(LOAD, STORE, REGS, COUNT, W, STEP)                                    \
    TV_REPT("(" STEP ")/((" W ")*(" COUNT "))",                                            \
            TV_LOAD_ROUND(LOAD, "source", REGS, W) TV_STORE_ROUND(STORE, "target", REGS, W))
// A mix of R lines read to WR lines written, in groups of R + WR lines: the first R lines are
// loaded, then LAST, the register of the last load, is stored over the next WR lines.
#define TV_MIX_BODY(LOAD, STORE, LINE_REGS, LINE_COUNT, LAST, W, R, WR)                    \
    ".set tv_st, 64*" R "\n\t"                                                             \
    TV_REPT(R "*64/((" W ")*(" LINE_COUNT "))", TV_LOAD_ROUND(LOAD, "target", LINE_REGS, W))  \
    TV_REPT(WR "*64/(" W ")", TV_STORE_ROUND(STORE, "target", LAST, W))

// The steps: read, write, copy and triad move 64 bytes or four registers an iteration,
// whichever is more; a mix one group of lines.
#define TV_MIX_STEP(R, WR) TV_STR((R + WR) * 64)

// s of the integer triad, as the immediate of its IMUL.
#define TV_TRIAD_SCALE "3"

// The start of a kernel function: nothing to do for 0 bytes or 0 passes; -bytes and the end
// of each block (null blocks give ends that are never used).
#define TV_KERNEL_PROLOGUE                                                                   \
    if (bytes == 0 || passes == 0)                                                           \
        return;                                                                              \
    const size_t start = 0 - bytes;                                                          \
    const uintptr_t target = reinterpret_cast<uintptr_t>(blocks.target) + bytes;            \
    const uintptr_t source = reinterpret_cast<uintptr_t>(blocks.source) + bytes;            \
    const uintptr_t scaled = reinterpret_cast<uintptr_t>(blocks.scaled) + bytes;            \
    size_t i

#define TV_KERNEL_INPUTS                                                                     \
    [start] "rm"(start), [target] "r"(target), [source] "r"(source), [scaled] "r"(scaled),   \
        [pattern] "m"(kWritePatternLine), [scale] "m"(kTriadScaleLine)

// A kernel in general registers: two value registers %[v0] and %[v1] of TYPE (their names
// give the width). On i686 the index, the three ends and the two values fill the six free
// registers; the pass count and -bytes may stay in memory.
#define TV_GENERAL_KERNEL(NAME, TYPE, SETUP, STEP, BODY, AFTER)                              \
    void NAME(const KernelBlocks& blocks, size_t bytes, uint32_t passes)                     \
    {                                                                                        \
        TV_KERNEL_PROLOGUE;                                                                  \
        TYPE v0, v1;                                                                         \
        asm volatile(SETUP TV_PASSES(STEP, BODY, AFTER)                                      \
                     : [i] "=&r"(i), [passes] "+rm"(passes), [v0] "=&r"(v0), [v1] "=&r"(v1)  \
                     : TV_KERNEL_INPUTS                                                      \
                     : "memory", "cc");                                                      \
    }

// A kernel in vector registers 0 to 7 (all that 32-bit code has); ISA names the instruction
// set for the compiler, which needs it to accept the clobbers.
#define TV_VECTOR_KERNEL(NAME, ISA, SETUP, STEP, BODY, AFTER)                                \
    __attribute__((target(ISA))) void NAME(const KernelBlocks& blocks, size_t bytes,         \
                                           uint32_t passes)                                  \
    {                                                                                        \
        TV_KERNEL_PROLOGUE;                                                                  \
        asm volatile(SETUP TV_PASSES(STEP, BODY, AFTER)                                      \
                     : [i] "=&r"(i), [passes] "+rm"(passes)                                  \
                     : TV_KERNEL_INPUTS                                                      \
                     : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5",      \
                       "xmm6", "xmm7");                                                      \
    }

// Every kernel of one width but the triad. KERNEL(NAME, SETUP, STEP, BODY, AFTER) makes one
// function; FILL_SETUP loads the write pattern into FILL; END closes every kernel.
#define TV_WIDTH_KERNELS(KERNEL, BITS, W, STEP, LOAD, STORE, NT_STORE, REGS, COUNT,          \
                         LINE_REGS, LINE_COUNT, LAST, FILL_SETUP, FILL, END)                 \
    KERNEL(ReadKernel##BITS, "", STEP, TV_READ_BODY(LOAD, REGS, COUNT, W, STEP), END)        \
    KERNEL(WriteKernel##BITS, FILL_SETUP, STEP, TV_WRITE_BODY(STORE, FILL, W, STEP), END)    \
    KERNEL(CopyKernel##BITS, "", STEP, TV_COPY_BODY(LOAD, STORE, REGS, COUNT, W, STEP), END) \
    KERNEL(WriteNtKernel##BITS, FILL_SETUP, STEP, TV_WRITE_BODY(NT_STORE, FILL, W, STEP),    \
           "sfence\n\t" END)                                                                 \
    KERNEL(CopyNtKernel##BITS, "", STEP,                                                     \
           TV_COPY_BODY(LOAD, NT_STORE, REGS, COUNT, W, STEP), "sfence\n\t" END)             \
    KERNEL(Mix3To1Kernel##BITS, "", TV_MIX_STEP(3, 1),                                       \
           TV_MIX_BODY(LOAD, STORE, LINE_REGS, LINE_COUNT, LAST, W, "3", "1"), END)          \
    KERNEL(Mix2To1Kernel##BITS, "", TV_MIX_STEP(2, 1),                                       \
           TV_MIX_BODY(LOAD, STORE, LINE_REGS, LINE_COUNT, LAST, W, "2", "1"), END)          \
    KERNEL(Mix1To1Kernel##BITS, "", TV_MIX_STEP(1, 1),                                       \
           TV_MIX_BODY(LOAD, STORE, LINE_REGS, LINE_COUNT, LAST, W, "1", "1"), END)
