// The references: std::chrono's steady clock, blocks from the C heap, a Fisher-Yates order of
// the lines from the standard library, a chase loop in C++ and a REP MOVSD of its own.
#include "bench/ScanReferences.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

namespace {

const double kMinimumSeconds = 0.020;

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A page-aligned block from malloc, touched through memset.
class TouchedBlock
{
public:
    explicit TouchedBlock(size_t bytes, int fill) : m_raw(std::malloc(bytes + 4096)), m_bytes(bytes)
    {
        if (m_raw)
            std::memset(Data(), fill, bytes);
    }
    ~TouchedBlock() { std::free(m_raw); }
    TouchedBlock(const TouchedBlock&) = delete;
    TouchedBlock& operator=(const TouchedBlock&) = delete;

    bool Held() const { return m_raw != nullptr; }
    unsigned char* Data() const
    {
        const uintptr_t at = reinterpret_cast<uintptr_t>(m_raw);
        return reinterpret_cast<unsigned char*>((at + 4095) / 4096 * 4096);
    }

private:
    void* m_raw;
    size_t m_bytes;
};

void RepMovsd(void* to, const void* from, size_t doublewords)
{
    asm volatile("rep movsl" : "+D"(to), "+S"(from), "+c"(doublewords) : : "memory");
}

// REP MOVSD, then REP MOVSB of the 0 to 3 bytes left (here always 0).
void RepMovsdThenMovsb(void* to, const void* from, size_t bytes)
{
    size_t doublewords = bytes / 4;
    size_t tail = bytes % 4;
    asm volatile("rep movsl\n\tmov %[tail], %[count]\n\trep movsb"
                 : "+D"(to), "+S"(from), [count] "+c"(doublewords)
                 : [tail] "r"(tail)
                 : "memory");
}

// Runs work(count) with doubling counts until a run lasts the minimum; returns count and time.
template <typename Work>
std::pair<double, double> Timed(Work work)
{
    for (double count = 1;; count *= 2) {
        const auto start = std::chrono::steady_clock::now();
        work(static_cast<uint64_t>(count));
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        if (seconds >= kMinimumSeconds)
            return {count, seconds};
    }
}

// Where a chase ends up; read after the loop so that the compiler keeps the loads.
void* volatile g_chaseEnd;

}  // namespace

double ReferencePingPongMBs(size_t bytes, bool byteTail)
{
    TouchedBlock a(bytes, 1);
    TouchedBlock b(bytes, 2);
    if (!a.Held() || !b.Held())
        return 0;
    const auto pingPong = [&](uint64_t repeats) {
        if (byteTail) {
            for (uint64_t r = 0; r < repeats; ++r) {
                RepMovsdThenMovsb(a.Data(), b.Data(), bytes);
                RepMovsdThenMovsb(b.Data(), a.Data(), bytes);
            }
            return;
        }
        for (uint64_t r = 0; r < repeats; ++r) {
            RepMovsd(a.Data(), b.Data(), bytes / 4);
            RepMovsd(b.Data(), a.Data(), bytes / 4);
        }
    };
    pingPong(1);  // warm
    const std::pair<double, double> run = Timed(pingPong);
    return run.first * 4.0 * static_cast<double>(bytes) / 1048576.0 / run.second;
}

double ReferenceChaseNs(size_t bytes)
{
    TouchedBlock block(bytes, 0);
    if (!block.Held())
        return 0;
    const size_t lines = bytes / 64;
    std::vector<uint32_t> order(lines);
    std::iota(order.begin(), order.end(), 0u);
    std::mt19937_64 random(20240601);
    std::shuffle(order.begin(), order.end(), random);
    unsigned char* base = block.Data();
    for (size_t i = 0; i < lines; ++i) {
        unsigned char* line = base + size_t(order[i]) * 64;
        unsigned char* next = base + size_t(order[(i + 1) % lines]) * 64;
        std::memcpy(line, &next, sizeof next);
    }
    void* p = base + size_t(order[0]) * 64;
    const auto chase = [&](uint64_t loads) {
        void* q = p;
        for (uint64_t i = 0; i < loads; ++i)
            q = *static_cast<void**>(q);
        p = q;
        g_chaseEnd = q;
    };
    const uint64_t perRound = 1 << 16;
    chase(std::min<uint64_t>(lines, 1u << 22));  // warm
    const std::pair<double, double> run = Timed([&](uint64_t rounds) { chase(rounds * perRound); });
    return run.second * 1e9 / (run.first * perRound);
}
