// Blocks in huge pages (transparent or reserved huge pages on Linux, large pages on Windows),
// and what the system really gave: a block in small pages is never called huge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How the block was asked for.
enum class HugePageRoute
{
    None,           // small pages only: nothing of the kind could be had
    Transparent,    // Linux: an aligned anonymous mapping with madvise(MADV_HUGEPAGE)
    Reserved,       // Linux: MAP_HUGETLB from the reserved pool
    LargePages,     // Windows: VirtualAlloc(MEM_LARGE_PAGES)
};

// A block of at least the requested size, in huge pages as far as the system granted them.
// 'hugeBytes' counts only what the system reports after the block was touched (the block's
// AnonHugePages or hugetlb pages in /proc/self/smaps; on Windows the whole block when the
// large-page allocation succeeded), never what was asked for. 'refusal' says why there are
// fewer huge pages than mapped bytes (empty when every mapped byte is in huge pages).
struct HugePageBlock
{
    void* base = nullptr;           // the block, aligned to the huge page size; nullptr: no memory
    size_t requestedBytes = 0;      // what the caller asked for
    size_t mappedBytes = 0;         // the block's size, rounded up to whole huge pages
    uint64_t hugeBytes = 0;         // of mappedBytes, the bytes in huge pages (at most mappedBytes)
    size_t hugePageBytes = 0;       // the huge page size tried (2 MB on x86 Linux)
    HugePageRoute route = HugePageRoute::None;
    std::string refusal;

    bool AllHuge() const { return base != nullptr && hugeBytes >= mappedBytes; }

    // What the operating system must get back: the reservation around the block.
    void* reservation = nullptr;
    size_t reservationBytes = 0;
};

// Maps a block of 'bytes' (at least 1) in huge pages where the system grants them, writes
// every small page of it once (so that the pages exist and the count is real) and reports
// what it got. Where huge pages are refused the block still comes back, in small pages, with
// hugeBytes 0 and the reason; base is nullptr only when no memory at all could be had.
HugePageBlock MapHugePageBlock(size_t bytes);
// Gives the block back; a block without memory is ignored. Leaves it empty.
void UnmapHugePageBlock(HugePageBlock& block);

// The block again in small pages only (for the small-page side of a comparison): the same
// layout, with huge pages refused on purpose (madvise(MADV_NOHUGEPAGE) on Linux), touched.
HugePageBlock MapSmallPageBlock(size_t bytes);

// "small", "transparent", "reserved" or "large pages", for reports.
const char* HugePageRouteName(HugePageRoute route);
