// Readers of the kernel's texts about huge pages: /proc/self/smaps for a block's huge pages,
// the transparent huge page mode, a huge page pool's counter. Pure, for tests on fixtures.
#pragma once

#include <cstdint>
#include <string>

// The huge-page bytes of every mapping in 'smaps' (the text of /proc/PID/smaps) that overlaps
// [begin, end): AnonHugePages (transparent) plus Private_Hugetlb and Shared_Hugetlb (reserved),
// each mapping's count clamped to its overlap with the range, so a neighbour's huge pages are
// never counted. 'found' tells whether any mapping overlapped.
struct SmapsHugePages
{
    uint64_t transparentBytes = 0;
    uint64_t reservedBytes = 0;
    bool found = false;
};
SmapsHugePages ParseSmapsHugePages(const std::string& smaps, uintptr_t begin, uintptr_t end);

// The mode in /sys/kernel/mm/transparent_hugepage/enabled: the bracketed word of
// "always [madvise] never".
enum class ThpMode
{
    Unknown,    // no such file, or a text without one bracketed known word
    Always,
    Madvise,
    Never,
};
ThpMode ParseThpMode(const std::string& text);
const char* ThpModeName(ThpMode mode);  // "always", "madvise", "never", "unknown"

// A counter file such as /sys/kernel/mm/hugepages/hugepages-2048kB/free_hugepages or
// /proc/sys/vm/nr_hugepages: a whole number, then at most white space. -1 for anything else.
long long ParseCounter(const std::string& text);
