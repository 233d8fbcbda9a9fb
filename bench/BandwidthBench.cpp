// tarvolen-bandwidth-bench: the bandwidth command's measuring (its pinned team, private blocks,
// synchronised starts) beside likwid-bench: same kind, same working set, same thread count,
// one thread, one last-level cache's processors and all; the table of their ratios and the peak read beside likwid's best load.
// Asserts nothing.
//
//   tarvolen-bandwidth-bench [--runs N] [--likwid PATH] [--tests LIST] [--likwid-seconds S]
//                            [--levels LIST] [--l1 SIZE] [--l3 SIZE]
//
// likwid-bench calls its kernel once per pass over the block, and the call costs it some 16
// cycles; in a small L1 block that is a visible share of the pass, so --l1 (kB a thread, 16kB
// by default) lets the L1 cells run at a block nearer the cache's size.
//
// likwid-bench counts MByte/s as 10^6 bytes; both columns here are MiB/s (2^20 bytes) of the
// bytes the kernel moves (reads plus writes, what likwid-bench counts). Rounds interleave the
// two programs; each cell is the median of the rounds. Linux only: likwid-bench is.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sched.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchTable.h"
#include "engine/MeasurementServices.h"
#include "engine/bandwidth_run/BandwidthRunner.h"
#include "engine/bandwidth/KernelTable.h"
#include "engine/machine/CacheSizing.h"
#include "engine/machine/Pinning.h"
#include "engine/machine/ThisMachineTopology.h"
#include "engine/statistics/SampleSummary.h"
#include "engine/threads/ProcessorAffinity.h"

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
    std::string likwidSize;  // likwid-bench's -W size: all the kernel's blocks together
    bool perThread;          // the size is each thread's (a private cache), not the total
};

// "32kB": the form the L1 and L2 sizes take (a thread's share, multiplied for more threads).
bool IsKilobytes(const std::string& size)
{
    return size.size() > 2 && size[0] != '0' && size.compare(size.size() - 2, 2, "kB") == 0 &&
           size.find_first_not_of("0123456789") == size.size() - 2;
}

const double kMiB = 1024.0 * 1024.0;

struct LikwidRun
{
    double mibPerSecond = 0;
    size_t workingSet = 0;  // likwid-bench's own rounding of the size asked for
};

// One likwid-bench run on hardware thread 0; false where it failed or said nothing usable.
bool RunLikwid(const std::string& program, const char* test, const char* size, int threads,
               const std::string& seconds, LikwidRun& run)
{
    const std::string command = program + " -t " + test + " -W N:" + size + ":" +
                                std::to_string(threads) +
                                (seconds.empty() ? "" : " -s " + seconds) + " 2>/dev/null";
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

// MiB/s the kernel moves as the bandwidth command measures it: the team's first 'threads'
// members, each over its share of the working set in fresh blocks of its own.
// One thread measures in the calling thread (a team of one starts none), pinned for the
// while to processor 0 as likwid-bench's is; the mask goes back after, since likwid-bench,
// started from this thread, inherits it.
double RunOurs(BandwidthRunner& runner, const KernelRow& row, size_t workingSet, int threads)
{
    cpu_set_t before;
    const bool alone = threads == 1 && sched_getaffinity(0, sizeof before, &before) == 0;
    if (alone)
        PinCurrentThread(0);
    const double mibs = runner.Measure(row, workingSet, threads, 1, kBandwidthMinimumNs).KernelMbS();
    if (alone)
        sched_setaffinity(0, sizeof before, &before);
    return mibs;
}

// The middle half of the rounds: their interquartile range.
std::pair<double, double> MiddleHalf(const std::vector<double>& values)
{
    const std::vector<double> sorted = SortedWithoutNaN(values);
    return {PercentileOfSorted(sorted, 0.25), PercentileOfSorted(sorted, 0.75)};
}

// The middle half's width as a share of the median: how far the machine moves a figure from
// one round to the next.
std::string SpreadText(const std::vector<double>& values)
{
    const std::pair<double, double> middle = MiddleHalf(values);
    const double median = MedianOf(values);
    return median > 0 ? Fixed(100 * (middle.second - middle.first) / median, 1) + " %" : "";
}

// Within 5 %; or outside, where the two programs' middle halves still overlap (the rounds
// cannot tell them apart) or do not.
std::string Verdict(const std::vector<double>& theirs, const std::vector<double>& ours)
{
    const double ratio = MedianOf(ours) / MedianOf(theirs);
    if (ratio >= 0.95 && ratio <= 1.05)
        return "within 5 %";
    const std::pair<double, double> a = MiddleHalf(theirs);
    const std::pair<double, double> b = MiddleHalf(ours);
    const bool overlap = a.first <= b.second && b.first <= a.second;
    return std::string(ratio > 1 ? "faster" : "slower") + (overlap ? ", rounds overlap" : "");
}

struct Cell
{
    int threads = 1;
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
    std::string tests;    // likwid-bench tests to pair, comma-separated; empty: all
    std::string seconds;  // likwid-bench's -s: its shortest run
    std::string levelNames;  // the levels to run, comma-separated; empty: all
    // The L3 is shared: its size is the total of all threads, above the private L2s of every
    // processor here together (15 x 1 MB) and within the L3 (32 MB).
    std::vector<Level> levels = {{"L1", "16kB", true}, {"L2", "512kB", true},
                                 {"L3", "24MB", false}, {"memory", "256MB", false}};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) >= 5 &&
            std::atoi(argv[i + 1]) <= 100) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--likwid") == 0 && i + 1 < argc) {
            likwid = argv[++i];
        } else if (std::strcmp(argv[i], "--tests") == 0 && i + 1 < argc) {
            tests = "," + std::string(argv[++i]) + ",";
        } else if (std::strcmp(argv[i], "--likwid-seconds") == 0 && i + 1 < argc) {
            seconds = argv[++i];
        } else if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
            levelNames = "," + std::string(argv[++i]) + ",";
        } else if (std::strcmp(argv[i], "--l1") == 0 && i + 1 < argc && IsKilobytes(argv[i + 1])) {
            levels[0].likwidSize = argv[++i];
        } else if (std::strcmp(argv[i], "--l3") == 0 && i + 1 < argc) {
            levels[2].likwidSize = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tarvolen-bandwidth-bench [--runs N (5 to 100)] "
                                 "[--likwid PATH] [--tests LIST] [--likwid-seconds S] "
                                 "[--levels L1,L2,L3,memory] [--l1 SIZE (kB a thread: 32kB)] "
                                 "[--l3 SIZE (all threads: 24MB)]\n");
            return 2;
        }
    }
    if (!levelNames.empty())
        levels.erase(std::remove_if(levels.begin(), levels.end(),
                                    [&](const Level& level) {
                                        return levelNames.find("," + std::string(level.name) +
                                                               ",") == std::string::npos;
                                    }),
                     levels.end());
    if (levels.empty()) {
        std::fprintf(stderr, "tarvolen-bandwidth-bench: --levels names none of L1, L2, L3, memory\n");
        return 2;
    }

    // One thread, the processors of one last-level cache (from the machine's model), and
    // every processor: likwid-bench's threads go to processors 0, 1, ..., ours are pinned the
    // same way.
    const int all = AllowedProcessorCount();
    const std::vector<int> sized = SizedCacheLevels(ThisMachineTopology());
    const int lastLevelDomain =
        sized.empty() ? 1 : MostThreadsSharing(ThisMachineTopology(), sized.back(), AllowedProcessors());
    // A team of its own for each thread count, as `bandwidth --threads N` makes one: members
    // left idle in a larger team spin a while at its barriers, and on a processor that shares
    // a core with one that measures (processors 0 and 1 here, by their 22 ns handover) that
    // spinning halved the one thread's main-memory figure.
    std::vector<std::unique_ptr<SystemServices>> own;
    std::map<int, std::unique_ptr<BandwidthRunner>> teams;
    const auto teamOf = [&](int threads) -> BandwidthRunner& {
        std::unique_ptr<BandwidthRunner>& team = teams[threads];
        if (!team) {
            std::vector<MeasurementServices*> services;
            for (int i = 0; i < threads; ++i) {
                own.emplace_back(new SystemServices());
                services.push_back(own.back().get());
            }
            team.reset(new BandwidthRunner(services, PinCurrentThread));
        }
        return *team;
    };
    std::vector<int> threadCounts = {1};
    if (lastLevelDomain > 1 && lastLevelDomain < all)
        threadCounts.push_back(lastLevelDomain);
    if (all > 1)
        threadCounts.push_back(all);

    const ProcessorFeatures features = ReadProcessorFeatures();
    std::vector<Cell> cells;
    for (int threads : threadCounts) {
        for (const Level& level : levels) {
            for (const Pairing& pairing : kPairings) {
                if (!tests.empty() && tests.find("," + std::string(pairing.likwid) + ",") ==
                                          std::string::npos)
                    continue;
                Cell cell;
                cell.threads = threads;
                cell.level = &level;
                cell.pairing = &pairing;
                cell.row = FindKernel(pairing.kernel);
                if (const char* missing = KernelMissing(*cell.row, features))
                    cell.skipped = missing;
                cells.push_back(cell);
            }
        }
    }

    for (int round = 0; round < runs; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round + 1, runs);
        for (Cell& cell : cells) {
            if (!cell.skipped.empty())
                continue;
            // Each thread has a private share of the level's size in likwid-bench's L1 and L2
            // runs too: the size given is the whole workgroup's.
            std::string size = cell.level->likwidSize;
            if (cell.level->perThread && cell.threads > 1) {
                const int kb = std::atoi(size.c_str()) * cell.threads;
                size = std::to_string(kb) + "kB";
            }
            // Main memory as the bandwidth command sizes it: at least 128 MB a thread, since
            // a virtual machine's processors may sit on more of the host's caches than it is told.
            if (std::strcmp(cell.level->name, "memory") == 0 && cell.threads * 128 > std::atoi(size.c_str()))
                size = std::to_string(cell.threads * 128) + "MB";
            LikwidRun run;
            if (!RunLikwid(likwid, cell.pairing->likwid, size.c_str(), cell.threads, seconds, run)) {
                cell.skipped = "likwid-bench gave no figure";
                continue;
            }
            // The same working set: likwid-bench's, split as the command splits it.
            cell.blockBytes = BlockBytesFor(*cell.row, run.workingSet, cell.threads);
            cell.likwid.push_back(run.mibPerSecond);
            cell.ours.push_back(RunOurs(teamOf(cell.threads), *cell.row, run.workingSet, cell.threads));
        }
    }

    BenchTable table({"threads", "level", "likwid-bench", "Tarvolen", "working set KiB",
                      "likwid MiB/s", "Tarvolen MiB/s", "Tarvolen/likwid", "spread likwid, Tarvolen",
                      "verdict"});
    double bestLoad = 0, bestRead = 0;
    std::string bestLoadName, bestReadName;
    for (const Cell& cell : cells) {
        const std::string threads = std::to_string(cell.threads);
        if (!cell.skipped.empty()) {
            table.AddRow({threads, cell.level->name, cell.pairing->likwid, cell.pairing->kernel,
                          cell.skipped});
            continue;
        }
        const double theirs = MedianOf(cell.likwid);
        const double ours = MedianOf(cell.ours);
        if (cell.threads == threadCounts.back() && std::strcmp(cell.level->name, "memory") == 0 &&
            cell.row->kind == KernelKind::Read) {
            if (theirs > bestLoad) {
                bestLoad = theirs;
                bestLoadName = cell.pairing->likwid;
            }
            if (ours > bestRead) {
                bestRead = ours;
                bestReadName = cell.pairing->kernel;
            }
        }
        table.AddRow({threads, cell.level->name, cell.pairing->likwid, cell.pairing->kernel,
                      Fixed(cell.blockBytes * cell.row->blocks * cell.threads / 1024.0, 1),
                      Fixed(theirs, 0), Fixed(ours, 0), Fixed(ours / theirs, 3),
                      SpreadText(cell.likwid) + ", " + SpreadText(cell.ours), Verdict(cell.likwid, cell.ours)});
    }
    std::string sizes;
    for (const Level& level : levels)
        sizes += std::string(sizes.empty() ? "" : ", ") + level.name + " " + level.likwidSize +
                 (level.perThread ? " a thread"
                  : std::strcmp(level.name, "memory") == 0 ? " in all, at least 128MB a thread"
                                                           : " in all");
    std::string counts;
    for (int threads : threadCounts)
        counts += (counts.empty() ? "" : ", ") + std::to_string(threads);
    std::printf("Bandwidth kernels beside likwid-bench: %s threads (%d processors allowed, %d under one "
                "last-level cache), bytes moved in MiB/s (2^20 bytes), medians of %d interleaved rounds; "
                "spread: the middle half of the rounds (interquartile range) as a share of the median; "
                "%s\n\n%s",
                counts.c_str(), all, lastLevelDomain, runs, sizes.c_str(), table.Render().c_str());
    if (bestLoad > 0)
        std::printf("\npeak main-memory read, %d threads: Tarvolen %s %.0f MiB/s, likwid-bench's "
                    "best load %s %.0f MiB/s, ratio %.3f\n",
                    threadCounts.back(), bestReadName.c_str(), bestRead, bestLoadName.c_str(),
                    bestLoad, bestRead / bestLoad);
    return 0;
}
