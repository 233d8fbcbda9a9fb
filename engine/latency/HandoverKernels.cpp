// The handover kernels in inline assembly, so that the line's accesses are exactly these.
#include "engine/latency/HandoverKernels.h"

// Runs one side of the exchange, stepping its awaited value by two because the other side writes
// the value between. With first = 0 and rounds = 3 it awaits 0, 2 and 4 and returns 6. Zero rounds
// must return early: the loops decrement before they test, so zero would wrap.
size_t CasHandoverRounds(size_t* line, size_t first, size_t rounds)
{
    if (rounds == 0)
        return first;
    size_t expected;
    size_t next;
    // A failed cmpxchg loads the line's value into rax, so each retry sets expected again.
    asm volatile(
        ".p2align 6\n"
        "1:\n\t"
        "lea 1(%[value]), %[next]\n"
        "2:\n\t"
        "mov %[value], %[expected]\n\t"
        "lock cmpxchg %[next], (%[line])\n\t"
        "jne 2b\n\t"
        "add $2, %[value]\n\t"
        "sub $1, %[rounds]\n\t"
        "jnz 1b"
        : [value] "+r"(first), [rounds] "+r"(rounds), [expected] "=&a"(expected), [next] "=&r"(next)
        : [line] "r"(line)
        : "memory", "cc");
    return first;
}

size_t StoreHandoverRounds(size_t* line, size_t first, size_t rounds)
{
    if (rounds == 0)
        return first;
    size_t seen;
    asm volatile(
        ".p2align 6\n"
        "1:\n\t"
        "mov (%[line]), %[seen]\n\t"
        "cmp %[value], %[seen]\n\t"
        "jne 1b\n\t"
        "lea 1(%[value]), %[seen]\n\t"
        "mov %[seen], (%[line])\n\t"
        "add $2, %[value]\n\t"
        "sub $1, %[rounds]\n\t"
        "jnz 1b"
        : [value] "+r"(first), [rounds] "+r"(rounds), [seen] "=&r"(seen)
        : [line] "r"(line)
        : "memory", "cc");
    return first;
}
