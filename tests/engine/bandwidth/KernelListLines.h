// The kernel list as the disassembly check reads it: the build runs this file through the
// tree's own preprocessor into one line a kernel (kernel_list.txt), so the check holds each
// kernel to the entry it was built from, in every tree, without running a program.
#define TV_KERNEL(SYMBOL, NAME, KIND, BITS, NEEDS, STEP, BLOCKS, READ, WRITTEN, NT, INSNS, REGS, \
                  ROUND)                                                                        \
    tv-kernel SYMBOL NAME BITS STEP INSNS REGS ROUND
#include "engine/bandwidth/KernelList.inc"
