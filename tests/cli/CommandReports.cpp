// Small fixtures of measured values through each command's own result writer.
#include "tests/cli/CommandReports.h"

#include "cli/bandwidth/BandwidthFormats.h"
#include "cli/c2c/C2cFormats.h"
#include "cli/latency/LatencyFormats.h"
#include "cli/loaded/LoadedFormats.h"
#include "cli/numa/NumaFormats.h"
#include "cli/runs/ReportFormats.h"
#include "cli/scan/ScanFormats.h"
#include "engine/bandwidth/KernelTable.h"

namespace {

// Two threads, two runs of two sizes; the second run of the first size read 0 ms.
ResultRecord RunnerResult(const std::string& test)
{
    TestReport report;
    report.test = test;
    report.runs = 2;
    report.threads = 2;
    for (double megabytes : {1.0, 2.0}) {
        MeasurementRecord m;
        m.caption = std::to_string(static_cast<int>(megabytes)) + " MB";
        m.rateText = "1000.000000 MB/s";
        m.megabytes = megabytes;
        m.rates = {1000.0f, 100000.0f};
        m.elapsedMs = {2, 0};
        m.elapsedUs = {1900.0, 1800.0};
        m.threadRates = {{500.0f, 50000.0f}, {500.0f, 50000.0f}};
        m.threadElapsedUs = {{1900.0, 1800.0}, {1850.0, 1790.0}};
        m.spanUs = {1900.0, 1800.0};
        m.startSkewUs = {0.0, 0.0};  // started at once
        report.measurements.push_back(m);
    }
    return TestResult(report);
}

// Two sizes in both page sizes over two threads; at 8 KB the huge-page chain was the slower.
ResultRecord ScanFixture()
{
    ScanReport report;
    report.fromKB = 4;
    report.toKB = 8;
    report.stepsPerDoubling = 1;
    report.threads = 2;
    report.runs = 2;
    report.pagesRequested = "both";
    report.hugeObtained = true;
    for (uint32_t kb : {4u, 8u}) {
        ScanPoint point;
        point.sizeKB = kb;
        point.copyRepeats = {100, 100};
        point.copyNs = {1000000, 1100000};
        point.threadCopyNs = {{1000000, 1100000}, {990000, 1050000}};
        point.copySpanNs = {1000000, 1100000};
        point.copySkewNs = {0, 0};
        point.loads = {1000, 1000};
        point.chaseNs = {2000, 2100};
        point.hugeLoads = {1000, 1000};
        point.hugeChaseNs = kb == 8 ? std::vector<uint64_t>{2500, 2600} : std::vector<uint64_t>{1500, 1600};
        point.hugeBytes = point.hugeMappedBytes = 2u << 20;
        report.points.push_back(point);
    }
    return ScanResult(report);
}

LatencyRow LatencyFixtureRow(int chains, double ns, double misses)
{
    LatencyRow row;
    row.sizeKB = 16;
    row.chains = chains;
    row.nsPerLoad = ns;
    row.missesInFlight = misses;
    row.loadsPerRound = 256;
    return row;
}

ResultRecord LatencyFixture()
{
    LatencySweep first, second;
    first.rows = {LatencyFixtureRow(1, 4, 1), LatencyFixtureRow(4, 1.2, 3.3)};
    second.rows = {LatencyFixtureRow(1, 4.2, 1), LatencyFixtureRow(4, 1.1, 3.8)};
    return LatencyResult(MergeLatencyRuns({first, second}), {16}, {1, 4});
}

ResultRecord BandwidthFixture()
{
    BandwidthReport report;
    report.threads = 2;
    report.runs = 2;
    report.sizesKB = {64};
    BandwidthSample sample;
    sample.kernel = "read-128";
    sample.workingSetBytes = 64 * 1024;
    sample.blockBytes = 32 * 1024;
    sample.threads = 2;
    sample.kernelBytesPerPass = 1024 * 1024;
    sample.busBytesPerPass = 1024 * 1024;
    sample.passes = {10, 10};
    sample.ns = {10000000, 11000000};
    sample.spanNs = sample.ns;
    sample.skewNs = {0, 0};
    sample.measured = true;
    report.survey.results.push_back(sample);
    return BandwidthResult(report);
}

SampleSpread Spread(double median)
{
    return SpreadAround(median, 201);
}

// Two steps in both page sizes; in the first run the first step's load moved nothing.
LoadedLatency LoadedFixtureRun(double idleNs, double firstMiBs)
{
    LoadedLatency loaded;
    loaded.measured = true;
    loaded.kernel = "read-32";
    loaded.chaseProcessor = 0;
    loaded.loadProcessors = {1};
    loaded.chaseBytes = 128u << 20;
    loaded.loadBytes = 128u << 20;
    loaded.hugeBytes = 128u << 20;
    loaded.idle.loaded = false;
    loaded.idle.smallNs = Spread(idleNs);
    loaded.idle.hugeNs = Spread(idleNs - 20);
    for (uint32_t delay : {0u, 1000u}) {
        LoadedStep step;
        step.delayNs = delay;
        step.bandwidthMiBs = delay == 0 ? firstMiBs : 3000;
        step.bytesMoved = static_cast<uint64_t>(step.bandwidthMiBs) << 10;
        step.windowMs = 10;
        step.smallNs = Spread(idleNs + 50);
        step.hugeNs = Spread(idleNs + 30);
        loaded.steps.push_back(step);
    }
    return loaded;
}

// Processors 0 and 1 sharing an L2.
ResultRecord C2cFixture()
{
    MachineTopology model;
    model.processors = {0, 1};
    model.allowed = model.processors;
    model.caches = {{2, CacheKind::Unified, 1 << 20, {0, 1}}};
    const C2cRuns runs = MergeC2cRuns({TwoProcessorsC2c(30), TwoProcessorsC2c(20)});
    const C2cSummary summary = SummariseC2c(runs.merged, [](int, int) { return SharedLevel::L2; }, model);
    return C2cResult(runs, summary, model);
}

// Two nodes, remote memory slower and narrower.
ResultRecord NumaFixture()
{
    NumaMatrix matrix;
    matrix.measured = true;
    matrix.plan.kernel = FindKernel("read-32");
    matrix.plan.nodes = {0, 1};
    matrix.plan.processors = {{0, 1}, {2, 3}};
    matrix.cells.assign(2, std::vector<NumaCell>(2));
    for (size_t r = 0; r < 2; ++r)
        for (size_t c = 0; c < 2; ++c)
            matrix.cells[r][c] = {r == c ? 100.0 : 150.0, r == c ? 40000.0 : 10000.0, true, true};
    return NumaResult(matrix, {{0, {0, 1}, 8ull << 30}, {1, {2, 3}, 8ull << 30}});
}

}  // namespace

CoreToCoreMatrix TwoProcessorsC2c(double ns)
{
    CoreToCoreMatrix matrix;
    matrix.measured = true;
    matrix.processors = {0, 1};
    matrix.cells.assign(2, std::vector<CoreToCoreLatency>(2));
    for (size_t from = 0; from < 2; ++from)
        for (size_t to = 0; to < 2; ++to) {
            CoreToCoreLatency& cell = matrix.cells[from][to];
            cell.from = static_cast<int>(from);
            cell.to = static_cast<int>(to);
            cell.measured = from != to;
            cell.casNs = {ns, ns - 1, ns + 1, 300};
            cell.storeNs = {2 * ns, 2 * ns - 1, 2 * ns + 1, 300};
        }
    return matrix;
}

std::vector<CommandReport> EveryCommandsReport()
{
    return {
        {"sweep", RunnerResult("sweep")},
        {"cache", RunnerResult("cache")},
        {"width", RunnerResult("width")},
        {"scan", ScanFixture()},
        {"latency", LatencyFixture()},
        {"bandwidth", BandwidthFixture()},
        {"loaded", LoadedResult(MergeLoadedRuns({LoadedFixtureRun(100, 0), LoadedFixtureRun(110, 5000)}))},
        {"c2c", C2cFixture()},
        {"numa", NumaFixture()},
    };
}

SampleSpread SpreadAround(double median, size_t count)
{
    SampleSpread spread;
    spread.median = median;
    spread.p10 = median - 1;
    spread.p90 = median + 1;
    spread.count = count;
    return spread;
}
