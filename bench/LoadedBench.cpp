// Latency under load and core to core beside what they must agree with: the chase alone
// beside the scan at the same size, the load's bandwidth beside the same kernel alone, and
// the two directions of the core-to-core matrix.
#include "bench/Sections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "bench/BenchTable.h"
#include "cli/runs/Report.h"
#include "engine/MeasurementServices.h"
#include "engine/bandwidth_run/BandwidthRunner.h"
#include "engine/hierarchy/ScanRunner.h"
#include "engine/latency/ChainLatency.h"
#include "engine/latency/CoreToCoreMatrix.h"
#include "engine/latency/LoadBlockSize.h"
#include "engine/latency/LoadedLatency.h"
#include "engine/machine/Pinning.h"
#include "engine/machine/ThisMachineTopology.h"
#include "engine/pages/HugePages.h"

namespace {

// Both ends of the band count as inside: within = 0.10 turns 1.05 into "within 10 %" and 1.25 into
// "OUTSIDE 10 %". A ratio that is not a number fails both comparisons and so reads OUTSIDE, as
// does the infinite one from a reference of 0.
std::string Verdict(double ratio, double within)
{
    return ratio >= 1 - within && ratio <= 1 + within ? "within " + Fixed(100 * within, 0) + " %"
                                                      : "OUTSIDE " + Fixed(100 * within, 0) + " %";
}

// Runs a scan whose first and last size are the same, with one measurement, so the report's first
// point is the only size asked for. A scan without points gives 0.
double ScanLatencyAt(size_t bytes)
{
    SystemServices services;
    // The scan takes whole KB, so a size that is no multiple of 1024 is rounded down; 128 MB
    // becomes 131072.
    const int kb = static_cast<int>(bytes / 1024);
    const ScanReport report = RunScan({kb, kb, 1, 1}, services, nullptr);
    return report.points.empty() ? 0 : report.points.front().LatencyMedian();
}

// The same chain kernel alone in the calling thread, unpinned, in a fresh small-page block of
// the chase's size: 201 rounds of about 50 us, as the chase's.
double ChainAloneNs(size_t bytes)
{
    HugePageBlock block = MapSmallPageBlock(bytes);
    if (!block.base)
        return 0;
    // A short trial of 9 rounds of 1024 loads, used only to size the real rounds below.
    const ChainLatency estimate = MeasureChainLatency(block.base, bytes, 1, 1024, 9);
    // 50e3 ns over the estimated ns per load: at 100 ns that is 500 + 1 = 501 loads. An estimate
    // of 0 would divide by zero, so 1 ns stands in for it, and the + 1 keeps a round from having
    // no loads.
    const uint64_t loads = static_cast<uint64_t>(50e3 / (estimate.nsPerLoad > 0 ? estimate.nsPerLoad : 1.0)) + 1;
    const ChainLatency latency = MeasureChainLatency(block.base, bytes, 1, loads, 201);
    UnmapHugePageBlock(block);
    return latency.measured ? latency.nsPerLoad : 0;
}

// Three ways of counting one and the same run, so that a gap to the load's bandwidth can be traced
// to the counting. All stay 0 when the runner measured nothing; streaming can also be NaN, which
// the caller has to test for before taking a median.
struct RunnerFigures
{
    double slowest = 0;  // the bandwidth command's: all bytes over the slowest thread's time
    double ownSum = 0;   // each thread's bytes over its own time, summed
    double streaming = 0;  // the bytes moved while every thread streamed, over that window
};

// The bandwidth command's own measurement of the same kernel, threads and working set: a
// BandwidthRunner pinned where the load threads go, one run of calls of at least 20 ms.
RunnerFigures BandwidthMiBs(const KernelRow& kernel, int threads, uint64_t workingSetBytes)
{
    // Needs at least threads + 1 allowed processors, because the pinning below indexes member + 1;
    // the caller asks for at most one thread fewer than there are processors.
    const std::vector<int> processors = AllowedProcessors();
    // One services object a thread, owned here while the runner is handed plain pointers. Declared
    // before the runner, like the processors its callback refers to, so they are destroyed after
    // it.
    std::vector<std::unique_ptr<SystemServices>> own;
    std::vector<MeasurementServices*> services;
    for (int t = 0; t < threads; ++t) {
        own.emplace_back(new SystemServices);
        services.push_back(own.back().get());
    }
    BandwidthRunner runner(services, [&processors](int member) {
        // Member 0 goes to the second allowed processor, member 1 to the third and so on; the
        // first one stays free of bandwidth threads.
        return PinThisThreadTo(processors[static_cast<size_t>(member + 1)]);
    });
    const BandwidthSample sample = runner.Measure(kernel, workingSetBytes, threads, 1, kBandwidthMinimumNs);
    RunnerFigures figures;
    if (sample.measured) {
        figures.slowest = sample.KernelMbS();
        // One run was asked for, so the first sum is the only one of interest.
        figures.ownSum = sample.ownRateSums.empty() ? 0 : sample.ownRateSums[0];
        figures.streaming = sample.StreamingMbS();
    }
    return figures;
}

// The system's load average over the last minute ("1.25"), where it tells: the other programs'
// share of the processors, which the slowest thread's time feels first.
std::string LoadAverage()
{
    // The first field of /proc/loadavg is the one-minute average. Where the file does not exist
    // the open fails and the report says "unknown" instead of a number.
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    if (!file)
        return "unknown";
    double minute = 0;
    const bool read = std::fscanf(file, "%lf", &minute) == 1;
    std::fclose(file);
    return read ? Fixed(minute, 2) : "unknown";
}

// Whether the two sets of rounds share a stretch: their medians may differ by chance then.
bool RoundsOverlap(const std::vector<double>& a, const std::vector<double>& b)
{
    // Two closed ranges meet when each starts no later than the other ends: 90..100 and 100..110
    // overlap, 90..99 and 100..110 do not. Neither vector may be empty, since the smallest and
    // largest elements are dereferenced.
    return *std::min_element(a.begin(), a.end()) <= *std::max_element(b.begin(), b.end()) &&
           *std::min_element(b.begin(), b.end()) <= *std::max_element(a.begin(), a.end());
}

// "median (lowest..highest)" of the rounds.
std::string WithSpread(const std::vector<double>& values, int decimals)
{
    // Rounds of 98, 100 and 107 with no decimals give "100 (98..107)". The values must not be
    // empty.
    return Fixed(MedianOf(values), decimals) + " (" + Fixed(*std::min_element(values.begin(), values.end()), decimals) +
           ".." + Fixed(*std::max_element(values.begin(), values.end()), decimals) + ")";
}

}  // namespace

// Each round takes every measurement once, in turn, so that a change in the machine's other load
// falls on both sides of a comparison; the tables are built from the medians only after the last
// round. A refused loaded-latency or core-to-core measurement ends the section early with the
// heading and the refusal, without tables.
std::string LoadedSection(int runs)
{
    std::string out = "8. Latency under load and core to core (medians of " + std::to_string(runs) +
                      " interleaved runs)\n\n";
    const std::vector<int> processors = AllowedProcessors();
    if (processors.size() < 2)
        return out + "one processor: neither measurement applies\n";
    const KernelRow* kernel = WidestReadKernel(ReadProcessorFeatures());
    // One processor is left over for the chase: 8 allowed processors give 7 load threads.
    const int threads = static_cast<int>(processors.size()) - 1;
    LoadedRequest request;
    request.kernel = kernel;
    request.loadThreads = threads;
    // A single step without delay, which is why steps[0] is the figure read below.
    request.delaysNs = {0};
    const std::vector<int> loadProcessors = LoadProcessors(processors, threads);
    request.loadBytes = SizeLoadBlocks(*kernel, threads, LoadWorkingSetBytes(ThisMachineTopology(), loadProcessors),
                                       LastLevelCacheBytes(ThisMachineTopology(), loadProcessors), AvailableMemory(),
                                       request.chaseBytes)
                            .blockBytes;
    // The block size is for one block, and a kernel may use several: 2 blocks of 64 MB make 128 MB
    // a thread.
    const uint64_t threadBytes = static_cast<uint64_t>(request.loadBytes) * kernel->blocks;
    // The load beside the bandwidth runner at a few thread counts: a gap that grows with the
    // threads points at how each counts them, not at the kernel.
    std::vector<int> counts;
    // Zeros and repeats are dropped: 7 threads give 1, 1, 3, 7 and so 1, 3, 7, while 1 thread
    // gives 1, 0, 0, 1 and so just 1. The full count always stays in, as its last entry.
    for (int count : {1, threads / 4, threads / 2, threads})
        if (count >= 1 && std::find(counts.begin(), counts.end(), count) == counts.end())
            counts.push_back(count);

    std::vector<double> idle, scan, chain;
    // The outer index of these four follows counts. The streaming vectors can end up shorter than
    // the others, or empty, as rounds without a common window add nothing.
    std::vector<std::vector<double>> loaded(counts.size()), alone(counts.size()), own(counts.size()),
        streaming(counts.size());
    int noWindow = 0;
    const std::string loadBefore = LoadAverage();
    std::vector<double> c2c[2][2];  // [direction][cas, store]
    std::vector<double> spread[2][2];
    for (int run = 0; run < runs; ++run) {
        const LoadedLatency measured = MeasureLoadedLatency(request);
        if (!measured.measured)
            return out + measured.refusal + "\n";
        idle.push_back(measured.idle.smallNs.median);
        scan.push_back(ScanLatencyAt(kLoadedChaseBytes));
        chain.push_back(ChainAloneNs(kLoadedChaseBytes));
        for (size_t c = 0; c < counts.size(); ++c) {
            LoadedRequest some = request;
            some.loadThreads = counts[c];
            // At the full thread count the request equals the one already measured this round, so
            // that result serves again.
            const LoadedLatency load = counts[c] == threads ? measured : MeasureLoadedLatency(some);
            loaded[c].push_back(load.measured ? load.steps[0].bandwidthMiBs : 0);
            // The runner takes the working set of all threads together, hence the product: 4
            // threads of 128 MB ask for 512 MB.
            const RunnerFigures runner = BandwidthMiBs(*kernel, counts[c], threadBytes * static_cast<uint64_t>(counts[c]));
            alone[c].push_back(runner.slowest);
            own[c].push_back(runner.ownSum);
            // A round whose threads never all ran at once has no such rate.
            if (std::isnan(runner.streaming))
                ++noWindow;
            else
                streaming[c].push_back(runner.streaming);
        }
        const CoreToCoreMatrix matrix = MeasureCoreToCoreMatrix({processors[0], processors[1]}, kCoreToCoreSamples,
                                                                kCoreToCoreRoundTripsPerSample);
        if (!matrix.measured)
            return out + matrix.refusal + "\n";
        for (int d = 0; d < 2; ++d) {
            // Cells are indexed by position in the two-processor list, not by processor number: d
            // = 0 reads [0][1], d = 1 reads [1][0]. With processors 2 and 5 these are the rows
            // 2->5 and 5->2.
            const CoreToCoreLatency& cell = matrix.cells[static_cast<size_t>(d)][static_cast<size_t>(1 - d)];
            c2c[d][0].push_back(cell.casNs.median);
            c2c[d][1].push_back(cell.storeNs.median);
            // The width of this round's own samples, kept apart from the medians so the stability
            // table can show the spread within a round beside that between rounds.
            spread[d][0].push_back(cell.casNs.p90 - cell.casNs.p10);
            spread[d][1].push_back(cell.storeNs.p90 - cell.storeNs.p10);
        }
    }

    BenchTable table({"measurement", "loaded/c2c", "reference", "ratio", "verdict"});
    const double idleNs = MedianOf(idle), scanNs = MedianOf(scan);
    table.AddRow({"latency at no load, 128 MB (ns) vs scan", Fixed(idleNs, 2), Fixed(scanNs, 2),
                  Fixed(idleNs / scanNs, 3), Verdict(idleNs / scanNs, 0.10)});
    const double chainNs = MedianOf(chain);
    table.AddRow({"latency at no load, 128 MB (ns) vs the chain alone", Fixed(idleNs, 2), Fixed(chainNs, 2),
                  Fixed(idleNs / chainNs, 3), Verdict(idleNs / chainNs, 0.10)});
    for (size_t c = 0; c < counts.size(); ++c) {
        const double loadedMiBs = MedianOf(loaded[c]);
        const std::string load = kernel->name + " x" + std::to_string(counts[c]) + " at no delay (MiB/s) vs bandwidth";
        // make_pair turns the literals of different lengths into const char*, which gives the
        // three pairs the one type the braced list needs. The vectors go in by address and are not
        // copied.
        for (const auto& reference : {std::make_pair("", &alone[c]), std::make_pair(", all stream", &streaming[c]),
                                      std::make_pair(", own times", &own[c])}) {
            // Happens for "all stream" when no round at this thread count had a common window; the
            // median and the spread need at least one value.
            if (reference.second->empty())
                continue;
            const double referenceMiBs = MedianOf(*reference.second);
            // The ratio is that of the two medians, not a median of per-round ratios: 47000 over
            // 50000 MiB/s gives 0.940, within 10 %. The overlap note is added independently of the
            // verdict, so an OUTSIDE row can carry it too.
            table.AddRow({load + reference.first, WithSpread(loaded[c], 0), WithSpread(*reference.second, 0),
                          Fixed(loadedMiBs / referenceMiBs, 3),
                          Verdict(loadedMiBs / referenceMiBs, 0.10) +
                              (RoundsOverlap(loaded[c], *reference.second) ? ", rounds overlap" : "")});
        }
    }
    // The second direction serves as the reference for the first, with a band of 20 % instead of
    // 10 %: 55 ns there and 50 ns back give 1.100, still within.
    for (int kind = 0; kind < 2; ++kind) {
        const double there = MedianOf(c2c[0][kind]), back = MedianOf(c2c[1][kind]);
        table.AddRow({std::string(kind == 0 ? "c2c lock cmpxchg" : "c2c store/load") + " " +
                          std::to_string(processors[0]) + "->" + std::to_string(processors[1]) + " vs back (ns)",
                      Fixed(there, 1), Fixed(back, 1), Fixed(there / back, 3), Verdict(there / back, 0.20)});
    }
    out += table.Render();

    BenchTable stability({"c2c one way (ns)", "runs' median", "runs' lowest", "runs' highest", "median p90-p10"});
    for (int d = 0; d < 2; ++d)
        for (int kind = 0; kind < 2; ++kind) {
            const std::vector<double>& m = c2c[d][kind];
            stability.AddRow({std::to_string(processors[static_cast<size_t>(d)]) + "->" +
                                  std::to_string(processors[static_cast<size_t>(1 - d)]) +
                                  (kind == 0 ? " lock cmpxchg" : " store/load"),
                              Fixed(MedianOf(m), 1), Fixed(*std::min_element(m.begin(), m.end()), 1),
                              Fixed(*std::max_element(m.begin(), m.end()), 1), Fixed(MedianOf(spread[d][kind]), 1)});
        }
    out += "\n" + stability.Render();
    // The count of rounds without a window runs over all thread counts together, so it can exceed
    // the number of runs. The second load average is read here, after all measurements, to set
    // beside the one taken before the first round.
    out += "\nno load: the chase alone in its pinned thread (201 rounds of ~50 us, small pages) beside the\n"
           "scan's latency at 128 MB, and beside the same chain kernel alone (one thread, 201 short\n"
           "rounds, a fresh block of the same size); bandwidth: the load threads' bytes over the chase's\n"
           "rounds at no delay (" + std::to_string(threadBytes >> 20) + " MB a thread, four times the last-level\n"
           "cache) beside the bandwidth command's runner: the same kernel, threads, processors and working\n"
           "set, calls of at least 20 ms; median (lowest..highest) of the rounds. The command's figure\n"
           "takes all bytes over the slowest thread's time; \"all stream\": the bytes moved while every\n"
           "thread still ran, over that window (as the load counts); \"own times\": each thread's bytes\n"
           "over its own time, summed (" + std::to_string(noWindow) + " of the runner's rounds had no window in\n"
           "which all its threads ran, and no \"all stream\" figure). Load average " + loadBefore + " before, " +
           LoadAverage() + " after.\n";
    return out;
}
