// tarvolen-bandwidth-bench: the bandwidth kernels beside likwid-bench's, same kind, same size,
// one thread pinned to the same processor, and the table of their ratios. Asserts nothing.
//
//   tarvolen-bandwidth-bench [--runs N] [--likwid PATH]
//
// likwid-bench counts MByte/s as 10^6 bytes; both columns here are MiB/s (2^20 bytes) of the
// bytes the kernel moves (reads plus writes, what likwid-bench counts). Rounds interleave the
// two programs; each cell is the median of the rounds. Linux only: likwid-bench is.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "engine/bandwidth/KernelTable.h"

namespace {

struct Pairing
{
    const char* likwid;  // likwid-bench's test
    const char* kernel;  // ours
};

// likwid-bench's load, store, copy, store_mem, copy_mem and stream (A = B·s + C) at each width.
const Pairing kPairings[] = {
    {"load_sse", "read-128"},          {"load_avx", "read-256"},
    {"load_avx512", "read-512"},       {"store_sse", "write-128"},
    {"store_avx", "write-256"},        {"store_avx512", "write-512"},
    {"store_mem_sse", "write-nt-128"}, {"store_mem_avx", "write-nt-256"},
    {"store_mem_avx512", "write-nt-512"}, {"copy_sse", "copy-128"},
    {"copy_avx", "copy-256"},          {"copy_avx512", "copy-512"},
    {"copy_mem_sse", "copy-nt-128"},   {"copy_mem_avx", "copy-nt-256"},
    {"copy_mem_avx512", "copy-nt-512"}, {"stream_sse", "triad-128"},
    {"stream_avx", "triad-256"},       {"stream_avx512", "triad-512"},
};

struct Level
{
    const char* name;
    const char* likwidSize;  // likwid-bench's -W size: all the kernel's blocks together
};

const Level kLevels[] = {{"L1", "16kB"}, {"L2", "512kB"}, {"memory", "256MB"}};

const double kMiB = 1024.0 * 1024.0;

struct LikwidRun
{
    double mibPerSecond = 0;
    size_t workingSet = 0;  // likwid-bench's own rounding of the size asked for
};

// One likwid-bench run on hardware thread 0; false where it failed or said nothing usable.
bool RunLikwid(const std::string& program, const char* test, const char* size, LikwidRun& run)
{
    const std::string command =
        program + " -t " + test + " -W N:" + size + ":1 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    char line[512];
    double mbPerSecond = 0;
    unsigned long long bytes = 0;
    while (std::fgets(line, sizeof line, pipe)) {
        std::sscanf(line, "MByte/s: %lf", &mbPerSecond);
        std::sscanf(line, "Size (Byte): %llu", &bytes);
    }
    const int status = pclose(pipe);
    if (status != 0 || mbPerSecond <= 0 || bytes == 0)
        return false;
    run.mibPerSecond = mbPerSecond * 1e6 / kMiB;
    run.workingSet = static_cast<size_t>(bytes);
    return true;
}

// The kernel's blocks, 64-byte aligned, written once so that every page exists.
class Blocks
{
public:
    Blocks(unsigned count, size_t bytes)
    {
        for (unsigned i = 0; i < count; ++i) {
            m_owned.push_back(std::aligned_alloc(64, bytes));
            std::memset(m_owned.back(), 1, bytes);
        }
    }
    ~Blocks()
    {
        for (void* block : m_owned)
            std::free(block);
    }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    // Unused blocks repeat the first: never touched by a kernel that does not use them.
    KernelBlocks ForKernel() const
    {
        KernelBlocks blocks;
        blocks.target = m_owned[0];
        blocks.source = m_owned[m_owned.size() > 1 ? 1 : 0];
        blocks.scaled = m_owned[m_owned.size() > 2 ? 2 : 0];
        return blocks;
    }

private:
    std::vector<void*> m_owned;
};

// MiB/s moved by the kernel over blocks of `bytes`: passes doubled until one timed run lasts
// 20 ms or more (steady clock), after one untimed pass.
double RunOurs(const KernelRow& row, size_t bytes)
{
    const Blocks blocks(row.blocks, bytes);
    const KernelBlocks kernelBlocks = blocks.ForKernel();
    row.run(kernelBlocks, bytes, 1);
    using Clock = std::chrono::steady_clock;
    for (uint32_t passes = 1;; passes *= 2) {
        const Clock::time_point start = Clock::now();
        row.run(kernelBlocks, bytes, passes);
        const Clock::time_point end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        if (seconds >= 0.02 || passes >= (1u << 30)) {
            const double moved = (row.bytesRead + row.bytesWritten) * bytes * passes;
            return moved / kMiB / seconds;
        }
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Cell
{
    const Level* level = nullptr;
    const Pairing* pairing = nullptr;
    const KernelRow* row = nullptr;
    size_t blockBytes = 0;
    std::vector<double> likwid;
    std::vector<double> ours;
    std::string skipped;
};

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::string likwid = "likwid-bench";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) >= 5 &&
            std::atoi(argv[i + 1]) <= 100) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--likwid") == 0 && i + 1 < argc) {
            likwid = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tarvolen-bandwidth-bench [--runs N (5 to 100)] "
                                 "[--likwid PATH]\n");
            return 2;
        }
    }

    // Hardware thread 0, where likwid-bench pins its one thread too.
    cpu_set_t only0;
    CPU_ZERO(&only0);
    CPU_SET(0, &only0);
    sched_setaffinity(0, sizeof only0, &only0);

    const ProcessorFeatures features = ReadProcessorFeatures();
    std::vector<Cell> cells;
    for (const Level& level : kLevels) {
        for (const Pairing& pairing : kPairings) {
            Cell cell;
            cell.level = &level;
            cell.pairing = &pairing;
            cell.row = FindKernel(pairing.kernel);
            if (const char* missing = KernelMissing(*cell.row, features))
                cell.skipped = missing;
            cells.push_back(cell);
        }
    }

    for (int round = 0; round < runs; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round + 1, runs);
        for (Cell& cell : cells) {
            if (!cell.skipped.empty())
                continue;
            LikwidRun run;
            if (!RunLikwid(likwid, cell.pairing->likwid, cell.level->likwidSize, run)) {
                cell.skipped = "likwid-bench gave no figure";
                continue;
            }
            // The same working set: likwid-bench's, split into the kernel's blocks, whole steps.
            cell.blockBytes = WholeSteps(*cell.row, run.workingSet / cell.row->blocks);
            cell.likwid.push_back(run.mibPerSecond);
            cell.ours.push_back(RunOurs(*cell.row, cell.blockBytes));
        }
    }

    BenchTable table({"level", "likwid-bench", "Tarvolen", "working set KiB", "likwid MiB/s",
                      "Tarvolen MiB/s", "Tarvolen/likwid"});
    for (const Cell& cell : cells) {
        if (!cell.skipped.empty()) {
            table.AddRow({cell.level->name, cell.pairing->likwid, cell.pairing->kernel,
                          cell.skipped});
            continue;
        }
        const double theirs = Median(cell.likwid);
        const double ours = Median(cell.ours);
        table.AddRow({cell.level->name, cell.pairing->likwid, cell.pairing->kernel,
                      Fixed(cell.blockBytes * cell.row->blocks / 1024.0, 1), Fixed(theirs, 0),
                      Fixed(ours, 0), Fixed(ours / theirs, 3)});
    }
    std::printf("Bandwidth kernels beside likwid-bench: one thread on hardware thread 0, "
                "bytes moved in MiB/s (2^20 bytes), medians of %d interleaved rounds\n\n%s",
                runs, table.Render().c_str());
    return 0;
}
