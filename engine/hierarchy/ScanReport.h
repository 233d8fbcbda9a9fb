// What a scan measured: per block size the copy bandwidth and the load latency of every run,
// and the cache levels read from the curves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScanPoint
{
    uint32_t sizeKB = 0;                // each of the copy's two blocks; the chain's one block
    std::vector<uint64_t> copyRepeats;  // per run: ping-pong repeats of the timed call (in
                                        // each thread)
    std::vector<uint64_t> copyNs;       // per run: its time on the precise clock; with several
                                        // threads the slowest one's own
    std::vector<std::vector<uint64_t>> threadCopyNs;  // with several threads, [thread][run]:
                                                      // each one's own time; else empty
    std::vector<uint64_t> copySpanNs;   // with several threads, per run: first start to last
                                        // end; else empty
    std::vector<uint64_t> copySkewNs;   // the same: latest start minus earliest
    std::vector<uint64_t> loads;        // per run: loads of the timed chain walk
    std::vector<uint64_t> chaseNs;      // per run: its time
    // The same chain in a block of huge pages of its own (pages huge or both); empty where not
    // measured: huge pages not asked for, or not granted for the whole block.
    std::vector<uint64_t> hugeLoads;
    std::vector<uint64_t> hugeChaseNs;
    uint64_t hugeBytes = 0;             // of that block, the bytes the system gave in huge pages
    uint64_t hugeMappedBytes = 0;       // the block's size (whole huge pages); 0: none asked for
    double kernelBytesPerRepeat = 0;    // a table kernel's: the bytes it moves in one pass
                                        // (per thread); 0 for the ping-pong's count

    // MB/s per run, megabytes as the program counts them: all threads' over the slowest
    // thread's own time.
    std::vector<double> CopyRates() const;
    // One thread's own MB/s per run; empty for a thread the point does not have.
    std::vector<double> ThreadCopyRates(size_t thread) const;
    std::vector<double> Latencies() const;   // ns per load per run
    double CopyMedian() const;
    double LatencyMedian() const;             // NaN when the small-page chain was not run
    std::vector<double> HugeLatencies() const;
    double HugeLatencyMedian() const;         // NaN when not measured in huge pages
    // The TLB's share of a load: small-page minus huge-page latency; NaN unless both exist.
    double TlbNs() const;
};

// The megabytes a ping-pong of two blocks of sizeKB moves in 'repeats' repeats, counted as
// the program counts them: two copies per repeat, every byte twice (read and written).
double ScanCopyMegabytes(uint32_t sizeKB, uint64_t repeats);

struct ScanLevel
{
    int level = 0;             // 1, 2, 3, ...
    uint32_t measuredKB = 0;   // the largest size still on the level's latency plateau
    uint32_t reportedKB = 0;   // the processor's own figure, 0 when it reports no such level
    double latencyNs = 0;      // the plateau's latency
    double copyMBs = 0;        // the median copy rate of the sizes whose two blocks fit in
                               // this level and not in the one below; NaN when no size did
};

struct ScanReport
{
    int fromKB = 0;
    int toKB = 0;
    int stepsPerDoubling = 0;
    int threads = 1;
    int runs = 0;
    std::vector<ScanPoint> points;      // ascending sizes; up to where memory allowed
    std::vector<ScanLevel> levels;
    std::string pagesRequested = "small";  // small, huge or both
    bool hugeObtained = false;          // some size's chain ran in a block wholly in huge pages
    std::vector<uint32_t> tlbReachKB;   // steps of the small-page curve that the huge-page
                                        // curve lacks: the TLB's reach, not a cache
    std::string levelsNote;             // where the levels were read from, and what that means
    std::string reportedSource;         // where the reported sizes come from, "" if nowhere
    std::vector<std::string> warnings;  // one sentence each
    std::string kernel;                 // the table kernel of the copy curve; "" for the
                                        // ping-pong
    bool complete = true;               // false when not even the smallest size could be had
    std::string startFailure;           // or "N threads could not be started: ..."
};
