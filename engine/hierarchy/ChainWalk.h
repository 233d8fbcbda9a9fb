// The chain-walking kernels: N chains of dependent loads followed at once, their steps
// interleaved, the chains in registers or (beyond kChainsInRegisters) in slots in memory. One
// family for the scan's one chain (FollowChain) and the latency measurements' 1 to 64.
#pragma once

#include <cstddef>

// Up to this many chains live in registers for the whole walk (i686 has six registers free
// for the kernel, one of them the turn counter; x86-64 has fourteen). Beyond it each chain's
// pointer lives in a slot in memory: per step one load of the slot, the dependent load
// through it and the store back. Then the store's forwarding to the next step's slot load
// (a few cycles, from L1) lies in every chain's path as well, beside the load it times.
const int kChainsInRegisters = sizeof(void*) == 8 ? 8 : 4;

// Enough steps a turn for 16 loads or more: the loop's own two instructions stay a small part
// of each turn; they do not lengthen the chains, which only the loads make up.
constexpr int ChainStepsPerTurn(int chains)
{
    return (16 + chains - 1) / chains;
}

// Both follow the chains for turns × ChainStepsPerTurn(N) steps of every chain: pointers[i]
// holds chain i's place on entry and its place on return. 0 turns load nothing.

// Each chain's step is one load through the register that holds its pointer; the loop's
// GAS conditionals keep the steps of the first N registers only, so every instantiation has
// exactly N loads a step. Never inlined: each is one function the disassembly check finds by
// name, and the timed loop is that function's.
#define TV_CHAIN_STEP(reg, below) ".if %c[n] > " #below "\n\tmov (%[" #reg "]), %[" #reg "]\n\t.endif\n\t"

template <int N>
__attribute__((noinline)) void FollowChainsInRegisters(void** pointers, size_t turns)
{
    static_assert(N >= 1 && N <= kChainsInRegisters, "one register per chain");
    if (turns == 0)
        return;
    void* a = pointers[0];
    void* b = N > 1 ? pointers[1] : nullptr;
    void* c = N > 2 ? pointers[2] : nullptr;
    void* d = N > 3 ? pointers[3] : nullptr;
#if defined(__x86_64__)
    void* e = N > 4 ? pointers[4] : nullptr;
    void* f = N > 5 ? pointers[5] : nullptr;
    void* g = N > 6 ? pointers[6] : nullptr;
    void* h = N > 7 ? pointers[7] : nullptr;
#endif
    asm volatile(
        ".p2align 6\n"
        "1:\n\t"
        ".rept %c[steps]\n\t"
        TV_CHAIN_STEP(a, 0) TV_CHAIN_STEP(b, 1) TV_CHAIN_STEP(c, 2) TV_CHAIN_STEP(d, 3)
#if defined(__x86_64__)
        TV_CHAIN_STEP(e, 4) TV_CHAIN_STEP(f, 5) TV_CHAIN_STEP(g, 6) TV_CHAIN_STEP(h, 7)
#endif
        ".endr\n\t"
        "sub $1, %[turns]\n\t"
        "jnz 1b"
        : [a] "+r"(a), [b] "+r"(b), [c] "+r"(c), [d] "+r"(d),
#if defined(__x86_64__)
          [e] "+r"(e), [f] "+r"(f), [g] "+r"(g), [h] "+r"(h),
#endif
          [turns] "+r"(turns)
        : [n] "i"(N), [steps] "i"(ChainStepsPerTurn(N))
        : "memory", "cc");
    // One plain store per chain: the compiler may not merge them into vector moves.
    void* volatile* ends = pointers;
    ends[0] = a;
    if (N > 1)
        ends[1] = b;
    if (N > 2)
        ends[2] = c;
    if (N > 3)
        ends[3] = d;
#if defined(__x86_64__)
    if (N > 4)
        ends[4] = e;
    if (N > 5)
        ends[5] = f;
    if (N > 6)
        ends[6] = g;
    if (N > 7)
        ends[7] = h;
#endif
}

#undef TV_CHAIN_STEP

// Each chain's step: its slot into the scratch register, the dependent load through it, the
// scratch back into the slot (the register is renamed each time, so the chains stay apart).
template <int N>
__attribute__((noinline)) void FollowChainsInSlots(void** pointers, size_t turns)
{
    if (turns == 0)
        return;
    void* scratch;
    asm volatile(
        ".p2align 6\n"
        "1:\n\t"
        ".rept %c[steps]\n\t"
        ".set tv_slot, 0\n\t"
        ".rept %c[n]\n\t"
        "mov tv_slot(%[slots]), %[t]\n\t"
        "mov (%[t]), %[t]\n\t"
        "mov %[t], tv_slot(%[slots])\n\t"
        ".set tv_slot, tv_slot + %c[width]\n\t"
        ".endr\n\t"
        ".endr\n\t"
        "sub $1, %[turns]\n\t"
        "jnz 1b"
        : [turns] "+r"(turns), [t] "=&r"(scratch)
        : [slots] "r"(pointers), [n] "i"(N), [steps] "i"(ChainStepsPerTurn(N)), [width] "i"(sizeof(void*))
        : "memory", "cc");
}
