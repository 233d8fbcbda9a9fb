// Measuring the bandwidth kernels: each thread of a pinned team runs one kernel over private
// blocks, all starting together, until a call lasts long enough to be timed well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/bandwidth/KernelTable.h"
#include "engine/threads/ProcessorAffinity.h"

class ThreadTeam;

const uint64_t kBandwidthMinimumNs = 20000000;  // 20 ms: the shortest timed call that counts
// About how many kernel calls each thread's timed call is cut into, the clock read between
// them: enough to tell what of it lies inside the window in which every thread streams.
const unsigned kBandwidthSubCalls = 8;

// One kernel at one working set and thread count, every run's figures kept.
struct BandwidthSample
{
    std::string kernel;
    std::string place;         // "L1", "L2", ..., "memory"; empty for a size asked for
    uint64_t workingSetBytes;  // every block of every thread: what likwid-bench's -w counts
    size_t blockBytes;         // one block of one thread
    int threads;
    double kernelBytesPerPass;  // what the kernel moves in one pass of every thread
    double busBytesPerPass;     // the same with write-allocate reads of ordinary stores
    std::vector<uint64_t> passes;  // per run: the passes of the call that counted
    std::vector<uint64_t> ns;      // per run: the slowest thread's own time of that call
    std::vector<uint64_t> spanNs;  // per run: first start to last end (= ns for one thread)
    std::vector<uint64_t> skewNs;  // per run: latest start minus earliest (0 for one thread)
    // Per run: each thread's kernel bytes over its own time of that call, summed (MB/s, as
    // below). Beside KernelRates, it tells a thread the scheduler held back (which stretches
    // the slowest time) from memory that gave less.
    std::vector<double> ownRateSums;
    // Per run: all threads' kernel bytes moved inside the window in which every one of them
    // ran its kernel (latest start to earliest end), over that window (MB/s, as below); NaN
    // when they never all ran at once. The headline's slowest time leaves the fast threads
    // idle at its end; this counts what the memory gave while all streamed. One thread: the
    // headline's own rate.
    std::vector<double> streamingRates;
    bool measured = false;         // false: the blocks could not be had

    // MB/s (MB = 2^20 bytes) of each run, and their median; NaN when nothing was measured.
    std::vector<double> KernelRates() const;
    std::vector<double> BusRates() const;
    double KernelMbS() const;
    double BusMbS() const;
    double StreamingMbS() const;  // the median of streamingRates
};

// The block each thread gets for a kernel at a working set of all threads' blocks together:
// the share of one block, rounded down to whole steps of the kernel; 0 when below one step.
size_t BlockBytesFor(const KernelRow& row, uint64_t workingSetBytes, int threads);

// The smallest working set (in KB, rounded up) that gives every block of every thread at
// least one step of the kernel.
uint32_t SmallestWorkingSetKB(const KernelRow& row, int threads);

// A team of measuring threads, one member per element of 'services', pinned by 'pin' (when
// set), that measures one kernel after another.
class BandwidthRunner
{
public:
    BandwidthRunner(const std::vector<MeasurementServices*>& services, const ThreadPinning& pin);
    ~BandwidthRunner();
    BandwidthRunner(const BandwidthRunner&) = delete;
    BandwidthRunner& operator=(const BandwidthRunner&) = delete;

    int Size() const;
    // The members (from 0) that could not be pinned to a processor.
    std::vector<int> Unpinned() const;
    // "N threads could not be started: <reason>", or "" when every member runs.
    std::string StartFailure() const;

    // Runs 'row' in the first 'threads' members at once, each over its own blocks (slices of
    // one fresh mapping of its own, mapped and written in its own thread before any timing,
    // and kept for the next measurements that fit in it), 'runs' times; each run calls the
    // kernel with a growing pass count until one call lasts minimumNs, after one such
    // measurement that is not recorded (a warm-up). Each thread's call is about
    // kBandwidthSubCalls calls of the kernel (PlanSubCalls: the passes split, or with fewer
    // passes each pass cut into slices), the precise clock read between them; only the
    // kernel and those readings lie in the timed brackets. The mappings are given back when the runner ends.
    BandwidthSample Measure(const KernelRow& row, uint64_t workingSetBytes, int threads,
                            int runs, uint64_t minimumNs);

private:
    class MemberArena;

    std::unique_ptr<ThreadTeam> m_team;
    // One for each member once it has measured; given back before the team ends.
    std::vector<std::unique_ptr<MemberArena>> m_arenas;
};
