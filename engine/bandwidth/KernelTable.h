// The table of bandwidth kernels: what each does, what it needs, how to run it.
#pragma once
#include <string>
#include <vector>

#include "engine/ProcessorFeatures.h"
#include "engine/bandwidth/BandwidthKernel.h"

enum class KernelKind { Read, Write, Copy, WriteNt, CopyNt, Triad, Mix3To1, Mix2To1, Mix1To1 };

// One kernel. Byte counts are per byte of one block and pass: a copy of a 1 MiB block reads
// 1 MiB and writes 1 MiB, a triad reads 2 and writes 1. The working set is blocks × the
// block's size.
struct KernelRow
{
    std::string name;        // "copy-nt-256": the kind, then the width
    KernelKind kind;
    unsigned widthBits;      // 32, 64, 128, 256, 512
    InstructionSet needs;
    unsigned stepBytes;      // bytes of a block per loop iteration; sizes are whole steps
    unsigned blocks;         // 1 (read, write, mixes), 2 (copies), 3 (triad)
    double bytesRead;        // what the kernel moves: what likwid-bench and STREAM count
    double bytesWritten;
    double busBytes;         // on the memory bus: an ordinary store first reads its line
    bool nonTemporal;
    KernelFunction run;      // nullptr where this build cannot hold the kernel
};

// Every kernel, by width and then kind: 32, 64, 128, 256, 512 bits.
const std::vector<KernelRow>& KernelTable();

// The row of that name, or nullptr.
const KernelRow* FindKernel(const std::string& name);

// Why the kernel cannot run with these features ("needs AVX2", ...), or nullptr when it can.
const char* KernelMissing(const KernelRow& row, const ProcessorFeatures& features);

// `size` rounded down to a whole number of the kernel's steps (0 when below one step).
size_t WholeSteps(const KernelRow& row, size_t size);
