// The verdict on a Linux block's pages.
#include "engine/pages/HugePageVerdict.h"

#include <cstdio>

namespace {

// Decides how much of a block lies in huge pages and words the reason when that is less than the
// whole. ParseSmapsHugePages supplies the count for the block's address range; the route and the
// mode only shape the explanation. The first case that fits sets the refusal, so their order
// matters.
const char* const kThpEnabled = "/sys/kernel/mm/transparent_hugepage/enabled";

std::string Megabytes(uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

void JudgeHugePages(HugePageBlock& block, const std::string& smaps, ThpMode mode)
{
    const uintptr_t begin = reinterpret_cast<uintptr_t>(block.base);
    const SmapsHugePages pages = ParseSmapsHugePages(smaps, begin, begin + block.mappedBytes);
    const uint64_t huge = pages.transparentBytes + pages.reservedBytes;
    // Keeps hugeBytes within the block even if smaps counts more.
    block.hugeBytes = huge < block.mappedBytes ? huge : block.mappedBytes;
    // Stays empty when no case below applies, that is, when every mapped byte is huge.
    block.refusal.clear();
    // Comes first, since a missing entry would otherwise be blamed on fragmentation.
    if (!pages.found) {
        block.hugeBytes = 0;
        block.refusal = "the block is not in /proc/self/smaps (unreadable?): counted as small pages";
    } else if (block.route == HugePageRoute::None) {
        block.refusal = std::string("transparent huge pages are ") + ThpModeName(mode) + " (" +
                        kThpEnabled + ") and no huge pages are reserved (/proc/sys/vm/nr_hugepages)";
    } else if (block.hugeBytes == 0) {
        block.refusal = std::string("the kernel gave this block no huge page (transparent huge pages: ") +
                        ThpModeName(mode) + "; physical memory may be too fragmented)";
    } else if (block.hugeBytes < block.mappedBytes) {
        block.refusal = "only " + Megabytes(block.hugeBytes) + " of " + Megabytes(block.mappedBytes) +
                        " in huge pages (physical memory may be too fragmented)";
    }
}
