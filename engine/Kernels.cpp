// The kernels in inline assembly, valid for both i686 and x86-64.
//
// The compiler must neither drop nor reshape them: their results are never read, so plain C
// would be shortened, merged into wider moves, vectorised or replaced by memset/memcpy.
// Every register an asm changes is an in/out operand, writers clobber "memory", counts are
// size_t so that RCX is set in full on x86-64, and the direction flag is clear by ABI.
//
// Each loop starts on a 64-byte boundary of the code (.p2align 6): a LOOP-stepped element
// loop that straddles a 64-byte line runs markedly slower, and the rate would then depend on
// where the linker happened to put it.
#include "engine/Kernels.h"

#include <cstddef>

void FillBlock(void* block, uint32_t size)
{
    void* destination = block;
    size_t count = size >> 2;
    const size_t tail = size & 3;
    asm volatile(
        ".p2align 6\n\t"
        "rep stosl\n\t"              // REP STOSD: size / 4 doublewords of 0
        "mov %[tail], %[count]\n\t"
        "rep stosb"                  // REP STOSB: the 0 to 3 bytes left over
        : "+D"(destination), [count] "+c"(count)
        : "a"(0), [tail] "rm"(tail)
        : "memory", "cc");
}

void PingPongCopy(void* first, void* second, uint32_t size, uint32_t repeats)
{
    if (repeats == 0)
        return;
    const size_t doublewords = size >> 2;
    const size_t tail = size & 3;
    void* destination;
    void* source;
    size_t count;
    asm volatile(
        ".p2align 6\n"
        "1:\n\t"
        "mov %[first], %[dst]\n\t"   // second block onto the first
        "mov %[second], %[src]\n\t"
        "mov %[dwords], %[count]\n\t"
        "rep movsl\n\t"              // REP MOVSD
        "mov %[tail], %[count]\n\t"
        "rep movsb\n\t"              // REP MOVSB: the 0 to 3 bytes left over
        "mov %[second], %[dst]\n\t"  // then the first onto the second
        "mov %[first], %[src]\n\t"
        "mov %[dwords], %[count]\n\t"
        "rep movsl\n\t"
        "mov %[tail], %[count]\n\t"
        "rep movsb\n\t"
        "subl $1, %[repeats]\n\t"    // count the repeat, test it after the repeat
        "jnz 1b"
        : [dst] "=&D"(destination), [src] "=&S"(source), [count] "=&c"(count),
          [repeats] "+rm"(repeats)
        : [first] "rm"(first), [second] "rm"(second), [dwords] "rm"(doublewords),
          [tail] "rm"(tail)
        : "memory", "cc");
}

// One element loop per width. The outer loop starts each pass again at the beginning of both
// blocks; the inner loop is the timed element loop.
#define TARVOLEN_ELEMENT_COPY(LOAD, STORE, STEP, AFTER_PASS)                              \
    if (elements == 0 || passes == 0)                                                      \
        return;                                                                            \
    const void* from;                                                                      \
    void* to;                                                                              \
    size_t count;                                                                          \
    size_t value;                                                                          \
    asm volatile(                                                                          \
        "2:\n\t"                                                                           \
        "mov %[source], %[from]\n\t"                                                       \
        "mov %[destination], %[to]\n\t"                                                    \
        "mov %[elements], %[count]\n\t"                                                    \
        ".p2align 6\n"                                                                     \
        "1:\n\t"                                                                           \
        LOAD "\n\t"                                                                        \
        STORE "\n\t"                                                                       \
        "add $" STEP ", %[from]\n\t"                                                       \
        "add $" STEP ", %[to]\n\t"                                                         \
        "loop 1b\n\t"                                                                      \
        AFTER_PASS                                                                         \
        "subl $1, %[passes]\n\t"                                                           \
        "jnz 2b"                                                                           \
        : [from] "=&S"(from), [to] "=&D"(to), [count] "=&c"(count), [value] "=&q"(value), \
          [passes] "+rm"(passes)                                                           \
        : [source] "rm"(source), [destination] "rm"(destination),                         \
          [elements] "rm"(static_cast<size_t>(elements))                                   \
        : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)",      \
          "st(7)");                                                                        \
    (void)value

void CopyElements8(const void* source, void* destination, uint32_t elements, uint32_t passes)
{
    TARVOLEN_ELEMENT_COPY("movb (%[from]), %b[value]", "movb %b[value], (%[to])", "1", "");
}

void CopyElements16(const void* source, void* destination, uint32_t elements, uint32_t passes)
{
    TARVOLEN_ELEMENT_COPY("movw (%[from]), %w[value]", "movw %w[value], (%[to])", "2", "");
}

void CopyElements32(const void* source, void* destination, uint32_t elements, uint32_t passes)
{
    TARVOLEN_ELEMENT_COPY("movl (%[from]), %k[value]", "movl %k[value], (%[to])", "4", "");
}

// The MMX registers alias the x87 stack, hence the "st" clobbers above (an "mm0" clobber
// would need -mmmx on i686); EMMS hands the registers back to x87 after every pass.
void CopyElements64Mmx(const void* source, void* destination, uint32_t elements,
                       uint32_t passes)
{
    TARVOLEN_ELEMENT_COPY("movq (%[from]), %%mm0", "movq %%mm0, (%[to])", "8", "emms\n\t");
}
