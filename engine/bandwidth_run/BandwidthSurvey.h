// The bandwidth command's measurements: every kernel asked for at one working set per cache
// level and in main memory (or at the sizes asked for), a scaling table of thread counts in
// main memory, and the peak of main-memory reads, writes and copies.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/bandwidth_run/BandwidthPlaces.h"
#include "engine/bandwidth_run/BandwidthRunner.h"
#include "engine/bandwidth/KernelTable.h"

struct BandwidthPlan
{
    std::vector<const KernelRow*> kernels;  // available ones, in the order asked for
    std::vector<int> sizesKB;  // working sets of all threads' blocks together; empty: the levels
    int threads = 1;           // N
    std::vector<int> domainSizes;  // processors of one last-level cache, of one NUMA node, as
                                   // far as known: the scaling table's boundaries
    bool peak = false;         // --peak: main memory only, read, write and copy kinds
    int runs = 1;
    uint64_t minimumNs = kBandwidthMinimumNs;
    // The machine's model and each thread's processor (empty: one unpinned thread): where
    // the model knows the caches, they size the working sets (PlacesFromModel); without it,
    // the latency pass's levels do.
    const MachineTopology* topology = nullptr;
    std::vector<int> processors;
};

// The best main-memory figure of one kind of access.
struct BandwidthPeak
{
    std::string access;  // "read", "write", "copy"
    std::string kernel;  // empty when no kernel of the kind was measured
    int threads = 0;
    double mbS = 0;      // kernel bytes, MB = 2^20
    double busMbS = 0;
};

struct BandwidthSurvey
{
    std::vector<LatencyLevel> levels;         // the levels measured at (none with sizes)
    bool levelsReported = false;              // the model's levels, the pass held against them;
                                              // else the pass's own steps
    std::vector<BandwidthPlace> places;       // where it measured (none with sizes)
    std::vector<BandwidthSample> results;     // in the order measured
    std::vector<BandwidthPeak> peaks;         // --peak only
    std::vector<std::string> warnings;
    bool complete = true;                     // false when some blocks could not be had
};

// The plan's measurements with 'runner' (at least plan.threads members). Without sizes, a
// short latency pass in the first member finds the levels first; the working sets come from
// the model where it knows the caches (the pass's steps held against them: ReconcileLevels,
// its notes among the warnings), else from those steps. For each kernel: each cache
// level at N threads, then main memory at the scaling table's thread counts (1, 2, 4, ...,
// the domain sizes and N: ScalingThreadCounts); with sizes, each size at N threads. With
// peak: main memory at those counts for the kernels of the read, write and copy kinds only,
// and the best of each kind. onSample is called after each measurement.
// onRows (when set) is told how many measurements there will be, once that is known (after
// the latency pass).
BandwidthSurvey RunBandwidthSurvey(const BandwidthPlan& plan, BandwidthRunner& runner,
                                   MeasurementServices& first,
                                   const std::function<void(const BandwidthSample&)>& onSample,
                                   const std::function<void(int rows)>& onRows = nullptr);

// Which of "read", "write", "copy" a kernel counts for in the peak; nullptr for the others
// (the triad and the mixes). Non-temporal kinds count beside the ordinary ones.
const char* PeakAccessOf(const KernelRow& row);

// The best sample of each access among 'results' (highest kernel MB/s), in the order read,
// write, copy.
std::vector<BandwidthPeak> BestOfEachAccess(const std::vector<BandwidthSample>& results);
