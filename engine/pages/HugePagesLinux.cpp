// Huge-page blocks on Linux: reserved huge pages (MAP_HUGETLB) where the pool has enough,
// otherwise transparent huge pages (madvise), counted afterwards in /proc/self/smaps.
#include "engine/pages/HugePages.h"

#include <sys/mman.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/pages/HugePageVerdict.h"
#include "engine/pages/SmapsParsing.h"

#ifndef MAP_HUGE_SHIFT
#define MAP_HUGE_SHIFT 26
#endif

namespace {

const size_t kSmallPage = 4096;
const char* const kThpEnabled = "/sys/kernel/mm/transparent_hugepage/enabled";

std::string ReadText(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return file ? text.str() : std::string();
}

size_t HugePageSize()
{
    const long long size = ParseCounter(ReadText("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"));
    return size > 0 ? static_cast<size_t>(size) : size_t(2) * 1024 * 1024;
}

// The free pages of the reserved pool of this page size.
long long FreeReservedPages(size_t hugePage)
{
    char path[128];
    std::snprintf(path, sizeof path, "/sys/kernel/mm/hugepages/hugepages-%zukB/free_hugepages",
                  hugePage / 1024);
    return ParseCounter(ReadText(path));
}

std::string Megabytes(uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

void TouchEverySmallPage(void* base, size_t bytes)
{
    volatile unsigned char* bytesOf = static_cast<volatile unsigned char*>(base);
    for (size_t at = 0; at < bytes; at += kSmallPage)
        bytesOf[at] = 0;
}

// The pool's pages, when it has enough for the whole block.
bool MapReserved(HugePageBlock& block)
{
    const long long freePages = FreeReservedPages(block.hugePageBytes);
    if (freePages < 0 || static_cast<unsigned long long>(freePages) < block.mappedBytes / block.hugePageBytes)
        return false;
    // The pool of this page size, which need not be the system's default huge page size.
    int sizeBits = 0;
    while ((size_t(1) << sizeBits) < block.hugePageBytes)
        ++sizeBits;
    void* base = mmap(nullptr, block.mappedBytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_HUGETLB | (sizeBits << MAP_HUGE_SHIFT), -1, 0);
    if (base == MAP_FAILED)
        return false;
    block.base = block.reservation = base;
    block.reservationBytes = block.mappedBytes;
    block.route = HugePageRoute::Reserved;
    return true;
}

// An aligned block between two inaccessible guard pages: the block is a mapping of its own in
// smaps, never merged with a neighbour whose huge pages would then be counted as its own.
bool MapAligned(HugePageBlock& block, int advice)
{
    const size_t reservation = block.mappedBytes + block.hugePageBytes + 2 * kSmallPage;
    if (reservation < block.mappedBytes)
        return false;
    void* area = mmap(nullptr, reservation, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (area == MAP_FAILED)
        return false;
    const uintptr_t first = reinterpret_cast<uintptr_t>(area) + kSmallPage;
    const uintptr_t aligned = (first + block.hugePageBytes - 1) / block.hugePageBytes * block.hugePageBytes;
    void* base = reinterpret_cast<void*>(aligned);
    if (mprotect(base, block.mappedBytes, PROT_READ | PROT_WRITE) != 0) {
        munmap(area, reservation);
        return false;
    }
    madvise(base, block.mappedBytes, advice);
    block.base = base;
    block.reservation = area;
    block.reservationBytes = reservation;
    return true;
}

// Sizes the block; false (and the reason) for 0 or a size that does not round up.
bool Prepare(HugePageBlock& block, size_t bytes)
{
    block.requestedBytes = bytes;
    block.hugePageBytes = HugePageSize();
    const size_t page = block.hugePageBytes;
    if (bytes == 0 || bytes > static_cast<size_t>(-1) - page) {
        block.refusal = bytes == 0 ? "an empty block has no pages" : "the block does not fit in memory";
        return false;
    }
    block.mappedBytes = (bytes + page - 1) / page * page;
    return true;
}

}  // namespace

HugePageBlock MapHugePageBlock(size_t bytes)
{
    HugePageBlock block;
    if (!Prepare(block, bytes))
        return block;

    const ThpMode mode = ParseThpMode(ReadText(kThpEnabled));
    if (!MapReserved(block)) {
        if (!MapAligned(block, MADV_HUGEPAGE)) {
            block.refusal = "no memory for a block of " + Megabytes(block.mappedBytes);
            return block;
        }
        block.route = mode == ThpMode::Always || mode == ThpMode::Madvise ? HugePageRoute::Transparent
                                                                           : HugePageRoute::None;
    }
    TouchEverySmallPage(block.base, block.mappedBytes);
    JudgeHugePages(block, ReadText("/proc/self/smaps"), mode);
    return block;
}

HugePageBlock MapSmallPageBlock(size_t bytes)
{
    HugePageBlock block;
    if (!Prepare(block, bytes))
        return block;
    if (!MapAligned(block, MADV_NOHUGEPAGE)) {
        block.refusal = "no memory for a block of " + Megabytes(block.mappedBytes);
        return block;
    }
    TouchEverySmallPage(block.base, block.mappedBytes);
    JudgeHugePages(block, ReadText("/proc/self/smaps"), ThpMode::Never);
    block.refusal = "small pages asked for";
    return block;
}

void UnmapHugePageBlock(HugePageBlock& block)
{
    if (block.reservation)
        munmap(block.reservation, block.reservationBytes);
    block = HugePageBlock();
}
