// What the bandwidth command refuses before it measures: kernels that are unknown or cannot
// run here, working sets out of range.
#pragma once

#include <string>
#include <vector>

#include "engine/ProcessorFeatures.h"
#include "engine/bandwidth/KernelTable.h"
#include "engine/memory/FreshMemory.h"

// The kernel that 'option' (--kernel, --kernels) names, or nullptr with 'refusal' saying why:
// a name the table does not hold, or what this processor or system lacks to run it.
const KernelRow* ChooseKernel(const std::string& option, const std::string& name,
                             const ProcessorFeatures& features, std::string& refusal);

// The kernels --kernels names, in its order (each once), or every kernel that can run here
// when it names none. Empty when all is well; otherwise one sentence: a name the table does
// not hold, or a kernel this processor or system cannot run (and which instruction set or
// state it lacks).
std::string ChooseKernels(const std::vector<std::string>& names,
                          const ProcessorFeatures& features,
                          std::vector<const KernelRow*>& chosen);

// Empty when every size (KB, the working set of all threads' blocks together) gives each
// block of each kernel at least one step in each of 'threads' threads, and all threads'
// blocks fit in half of the memory available and of the address space (where known);
// otherwise one sentence about the first size that does not.
std::string ExplainSizesRefusal(const std::vector<int>& sizesKB,
                                const std::vector<const KernelRow*>& kernels, int threads,
                                MemoryRoom room);
