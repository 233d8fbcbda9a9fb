// The one signature of the bandwidth kernels, and what they store.
#pragma once
#include <cstddef>
#include <cstdint>

// The blocks of one run. Each is `bytes` long and starts on a 64-byte boundary; a kernel's
// table row says how many it uses.
struct KernelBlocks
{
    // write, copy, triad: the block stored to; a mix: its one block, read and written.
    void* target = nullptr;
    // read, copy: the block loaded; triad: b of a = b + s·c.
    const void* source = nullptr;
    // triad: c.
    const void* scaled = nullptr;
};

// passes × one pass over the block(s), in ascending order. bytes is a whole, non-zero
// number of the kernel's step; 0 bytes or 0 passes do nothing.
using KernelFunction = void (*)(const KernelBlocks& blocks, size_t bytes, uint32_t passes);

// The byte that the write kernels store everywhere.
constexpr unsigned char kWritePatternByte = 0x5A;
// s of the triad: 3 for the integer kernels (32 and 64 bits), 3.0 for the doubles (128 to 512).
constexpr int kTriadScale = 3;

// The constants as the kernels load them: a 64-byte line of the pattern, eight s in double.
alignas(64) extern const unsigned char kWritePatternLine[64];
alignas(64) extern const double kTriadScaleLine[8];
