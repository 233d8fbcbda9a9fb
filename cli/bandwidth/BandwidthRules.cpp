// The bandwidth command's refusals.
#include "cli/bandwidth/BandwidthRules.h"

#include <algorithm>

#include "cli/text/TerminalText.h"
#include "engine/bandwidth_run/BandwidthRunner.h"

// Turns the kernel names and sizes asked for into table rows, or into one sentence that refuses
// them. ChooseKernels sends each name through ChooseKernel, which looks it up before testing it
// against the processor's features. ExplainSizesRefusal works on such rows, because the smallest
// size depends on the kernel and the thread count. An empty string means accepted; ChooseKernel
// signals a refusal with nullptr instead.
const KernelRow* ChooseKernel(const std::string& option, const std::string& name,
                             const ProcessorFeatures& features, std::string& refusal)
{
    const KernelRow* row = FindKernel(name);
    if (row == nullptr) {
        refusal = option + ": \"" + TerminalText(name) +
                  "\" is not a kernel (kinds read, write, copy, write-nt, copy-nt, triad, "
                  "mix-3:1, mix-2:1, mix-1:1, each -32, -64, -128, -256 or -512)";
        return nullptr;
    }
    if (const char* missing = KernelMissing(*row, features)) {
        refusal = option + ": " + name + " cannot run here: " + missing;
        return nullptr;
    }
    return row;
}

std::string ChooseKernels(const std::vector<std::string>& names,
                          const ProcessorFeatures& features,
                          std::vector<const KernelRow*>& chosen)
{
    chosen.clear();
    if (names.empty()) {
        // Iterates by reference because the pointers kept must point at the table's own rows, not
        // at a loop copy.
        for (const KernelRow& row : KernelTable())
            if (KernelMissing(row, features) == nullptr)
                chosen.push_back(&row);
        return "";
    }
    for (const std::string& name : names) {
        std::string refusal;
        const KernelRow* row = ChooseKernel("--kernels", name, features, refusal);
        if (row == nullptr)
            return refusal;
        // A repeated name resolves to the same row: copy-64, read-64, copy-64 gives two rows.
        if (std::find(chosen.begin(), chosen.end(), row) == chosen.end())
            chosen.push_back(row);
    }
    return "";
}

std::string ExplainSizesRefusal(const std::vector<int>& sizesKB,
                                const std::vector<const KernelRow*>& kernels, int threads,
                                MemoryRoom room)
{
    for (int kb : sizesKB) {
        for (const KernelRow* row : kernels) {
            const uint32_t least = SmallestWorkingSetKB(*row, threads);
            // The sign is tested first: -1 cast to uint32_t is 4294967295 and would pass the
            // minimum.
            if (kb < 0 || static_cast<uint32_t>(kb) < least)
                return "--sizes: " + std::to_string(kb) + " KB is below the " +
                       std::to_string(least) + " KB that " + row->name + " needs with " +
                       std::to_string(threads) + (threads == 1 ? " thread" : " threads") +
                       " (one step of each block)";
        }
        const uint64_t bytes = static_cast<uint64_t>(kb) * 1024;
        // 0 means unknown and skips that limit; exactly half is accepted.
        if ((room.physicalBytes != 0 && bytes > room.physicalBytes / 2) ||
            (room.addressSpaceBytes != 0 && bytes > room.addressSpaceBytes / 2))
            return "--sizes: " + std::to_string(kb) +
                   " KB does not fit in half of the memory available";
    }
    return "";
}
