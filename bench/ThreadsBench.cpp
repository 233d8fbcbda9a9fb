// One thread against two: the aggregate at the cache test's L1 stage (the engine's own
// procedure in each thread) and the scan's copy at 16 KB, run by run in turn.
#include "bench/Sections.h"

#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "cli/CommandLine.h"
#include "cli/runs/Report.h"
#include "engine/hierarchy/ScanRunner.h"
#include "cli/runs/TestRunner.h"
#include "engine/program/ProgressSink.h"

namespace {

// Runs of the cache test behind each figure: its L1 stage lasts about a millisecond, and a
// processor that was idle a moment ago takes a few of them to come up to speed.
const int kCacheRepeats = 5;

// The median precise rate of the cache test's L1 stage (defaults: 16 and 128 KB) in
// 'threads' threads, as tarvolen-cli cache --threads N --repeat 5 makes it.
double CacheL1Rate(int threads)
{
    CliOptions options;
    options.command = CliCommand::Cache;
    options.threads = threads;
    options.repeat = kCacheRepeats;
    SilentProgress sink;
    const TestReport report = RunOnThisMachine(options, sink, nullptr);
    return report.measurements.empty() ? 0.0 : MedianOf(report.measurements[0].PreciseRates());
}

double ScanCopyRate(uint32_t kb, int threads)
{
    const ScanReport report =
        RunScanOnThisMachine({static_cast<int>(kb), static_cast<int>(kb), 1, 1}, threads, nullptr);
    return report.points.empty() ? 0.0 : report.points.front().CopyMedian();
}

template <typename Figure>
void CompareThreads(BenchTable& table, const std::string& name, int runs, Figure figure)
{
    std::vector<double> one;
    std::vector<double> two;
    for (int run = 0; run < runs; ++run) {
        one.push_back(figure(1));
        two.push_back(figure(2));
    }
    const double ratio = MedianOf(two) / MedianOf(one);
    table.AddRow({name, Fixed(MedianOf(one), 0), Fixed(MedianOf(two), 0), Fixed(ratio, 2),
                  ratio >= 1.7 ? "at least 1.7" : "BELOW 1.7"});
}

}  // namespace

std::string ThreadsTable(int runs)
{
    BenchTable table({"measurement (MB/s, all threads)", "1 thread", "2 threads", "2 / 1", "verdict"});
    CompareThreads(table, "cache test, L1 stage (2 x 8 KB a thread), median of 5 runs", runs,
                   CacheL1Rate);
    CompareThreads(table, "scan copy 16 KB", runs, [](int threads) { return ScanCopyRate(16, threads); });
    return "Threads (medians of " + std::to_string(runs) + " runs, " +
           std::to_string(AllowedProcessorCount()) + " allowed processors)\n\n" + table.Render() +
           "\nThe aggregate: all threads' megabytes over the span from the first start to the last "
           "end;\nthe target (at least 1.7) holds for a machine with two cores, each with its own L1.\n";
}
