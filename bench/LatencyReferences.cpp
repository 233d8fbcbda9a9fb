// The reference chase: its own mapping and page advice, the process's AnonHugePages before
// and after, a Fisher-Yates order, a chase loop in C++ and std::chrono.
#include "bench/LatencyReferences.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace {

// Builds a ring of pointers in a 2 MB aligned block, one in each 64-byte line, and times how fast
// the processor can follow it. ReferenceHugeChase keeps an AdvisedBlock for the whole call, and
// the block's constructor has already touched the memory when the first pointer is written. One
// lambda walks the ring and another times it; each walk goes on from where the last one stopped.
// When no block can be had, the result keeps its zeros.
const size_t kTwoMB = 2 * 1024 * 1024;

// The last pointer of each walk is stored here. The volatile store makes the walk's result count,
// so the compiler cannot drop the loads.
void* volatile g_end;

#ifndef _WIN32
// The process's AnonHugePages, from the rollup of all its mappings.
uint64_t ProcessAnonHugeBytes()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    while (rollup >> key) {
        if (key == "AnonHugePages:") {
            uint64_t kb = 0;
            rollup >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

class AdvisedBlock
{
public:
    // Whole 2 MB pages around the block, so that even a small block can lie in a huge page.
    AdvisedBlock(size_t bytes, bool huge) : m_size((bytes + kTwoMB - 1) / kTwoMB * kTwoMB + kTwoMB)
    {
        void* raw = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_raw = raw == MAP_FAILED ? nullptr : raw;
        if (!m_raw)
            return;
        const uintptr_t at = reinterpret_cast<uintptr_t>(m_raw);
        // The spare 2 MB in m_size pays for this rounding up: for 3 MB asked, 4 + 2 = 6 MB are
        // mapped, less than 2 MB is skipped, and at least 4 MB remain from m_data on.
        m_data = reinterpret_cast<unsigned char*>((at + kTwoMB - 1) / kTwoMB * kTwoMB);
        // Must come before the memset, whose first touch is what makes the kernel choose the page
        // size.
        madvise(m_data, m_size - kTwoMB, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
        const uint64_t before = ProcessAnonHugeBytes();
        std::memset(m_data, 0, bytes);
        const uint64_t after = ProcessAnonHugeBytes();
        // The counter covers the whole process and can also fall meanwhile; the test keeps the
        // unsigned difference from wrapping.
        m_huge = after > before ? after - before : 0;
    }
    ~AdvisedBlock()
    {
        if (m_raw)
            munmap(m_raw, m_size);
    }
    AdvisedBlock(const AdvisedBlock&) = delete;
    AdvisedBlock& operator=(const AdvisedBlock&) = delete;

    unsigned char* Data() const { return m_data; }
    uint64_t HugeBytes() const { return m_huge; }

private:
    size_t m_size;
    void* m_raw = nullptr;
    unsigned char* m_data = nullptr;
    uint64_t m_huge = 0;
};
#else
class AdvisedBlock
{
public:
    AdvisedBlock(size_t bytes, bool) : m_raw(std::malloc(bytes + kTwoMB))
    {
        const uintptr_t at = reinterpret_cast<uintptr_t>(m_raw);
        m_data = m_raw ? reinterpret_cast<unsigned char*>((at + kTwoMB - 1) / kTwoMB * kTwoMB) : nullptr;
        if (m_data)
            std::memset(m_data, 0, bytes);
    }
    ~AdvisedBlock() { std::free(m_raw); }
    AdvisedBlock(const AdvisedBlock&) = delete;
    AdvisedBlock& operator=(const AdvisedBlock&) = delete;

    unsigned char* Data() const { return m_data; }
    uint64_t HugeBytes() const { return 0; }

private:
    void* m_raw;
    unsigned char* m_data;
};
#endif

}  // namespace

ReferenceChase ReferenceHugeChase(size_t bytes, bool huge)
{
    ReferenceChase result;
    AdvisedBlock block(bytes, huge);
    unsigned char* base = block.Data();
    if (!base)
        return result;
    result.hugeBytes = block.HugeBytes();

    const size_t lines = bytes / 64;
    std::vector<size_t> order(lines);
    std::iota(order.begin(), order.end(), size_t(0));
    std::shuffle(order.begin(), order.end(), std::mt19937(77u));
    for (size_t i = 0; i < lines; ++i)
        *reinterpret_cast<void**>(base + order[i] * 64) = base + order[(i + 1) % lines] * 64;

    void* p = base + order[0] * 64;
    const auto chase = [&p](uint64_t loads) {
        void* q = p;
        while (loads-- > 0)
            q = *static_cast<void* const*>(q);
        p = q;
        g_end = q;
    };
    const auto timed = [&chase](uint64_t loads) {
        const auto start = std::chrono::steady_clock::now();
        chase(loads);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    chase(lines);  // one pass, untimed
    // The shortest of a few tries decides, so that one interrupted try does not halve the count.
    uint64_t loads = 64;
    // At 100 ns per load, 64 loads take 6.4 us, and doubling stops at 512 loads with 51.2 us.
    while (std::min({timed(loads), timed(loads), timed(loads)}) < 50e-6)
        loads *= 2;
    std::vector<double> ns(201);
    for (double& run : ns)
        run = timed(loads) * 1e9 / static_cast<double>(loads);
    std::nth_element(ns.begin(), ns.begin() + 100, ns.end());
    result.nsPerLoad = ns[100];
    return result;
}
