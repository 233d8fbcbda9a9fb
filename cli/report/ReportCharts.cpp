// Each command's chart from its saved report: the report's fields read back into what the
// command's chart function draws.
#include "cli/report/ReportCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "cli/bandwidth/BandwidthChart.h"
#include "cli/c2c/C2cChart.h"
#include "cli/chart/ReadableBarChart.h"
#include "cli/chart/ScanChart.h"
#include "cli/latency/LatencyChart.h"
#include "cli/loaded/LoadedChart.h"
#include "cli/numa/NumaChart.h"
#include "cli/runs/RunChecks.h"
#include "report/ReportFields.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// A heat map's squares grow as the square of its side: beyond this many processors or nodes
// the tables alone show the matrix.
const size_t kHeatMapMostLabels = 256;

const ReportValue kNothing;

const ReportValue& Member(const ReportValue& object, const char* key)
{
    const ReportValue* value = object.Find(key);
    return value ? *value : kNothing;
}

double NumberOr(const ReportValue& object, const char* key, double otherwise)
{
    const ReportValue& value = Member(object, key);
    return value.kind == ReportValue::Kind::Number ? value.number : otherwise;
}

std::string TextOr(const ReportValue& object, const char* key, const std::string& otherwise)
{
    const ReportValue& value = Member(object, key);
    return value.kind == ReportValue::Kind::Text ? value.text : otherwise;
}

// A count or size that fits the run structures' fields; false for anything else.
bool WholeIn(double value, double low, double high)
{
    return value >= low && value <= high && value == std::floor(value);
}

// Sweep, cache and width: each measurement's precise median (the stored one where the report
// has none) as a bar, named as the command's own chart names it.
std::string BarsChart(const ReportValue& report)
{
    const std::string test = TextOr(report, field::kTest, "");
    std::vector<ReadableBar> bars;
    const ReportValue& measurements = Member(report, field::kMeasurements);
    for (size_t i = 0; i < measurements.items.size(); ++i) {
        const ReportValue& m = measurements.items[i];
        MeasurementRecord record;
        record.caption = TextOr(m, field::kCaption, "");
        const double precise = NumberOr(m, field::kPreciseMedian, kNaN);
        bars.push_back({MeasurementTitle(test, i, record) + " \"" + record.caption + "\"",
                        std::isfinite(precise) ? precise : NumberOr(m, field::kMedian, kNaN)});
    }
    if (bars.empty())
        return "";
    // A row of text and bar for each measurement: a sweep of a hundred sizes gets the room.
    const int height = std::max(kReportChartHeight, 40 + 30 * static_cast<int>(bars.size()));
    return ReadableBarChartSvg(bars, "MB/s", kReportChartWidth, height);
}

std::string ScanChart(const ReportValue& report)
{
    ScanChartData data;
    for (const ReportValue& point : Member(report, field::kPoints).items) {
        const double size = NumberOr(point, field::kSizeKb, 0);
        if (WholeIn(size, 1, UINT32_MAX))
            data.points.push_back({static_cast<uint32_t>(size), NumberOr(point, field::kCopyMbS, kNaN),
                                   NumberOr(point, field::kLatencyNs, kNaN),
                                   NumberOr(point, field::kLatencyHugeNs, kNaN)});
    }
    if (data.points.empty())
        return "";
    std::sort(data.points.begin(), data.points.end(),
              [](const ScanChartPoint& a, const ScanChartPoint& b) { return a.sizeKB < b.sizeKB; });
    for (const ReportValue& level : Member(report, field::kLevels).items) {
        const double measured = NumberOr(level, field::kMeasuredKb, 0);
        const double reported = NumberOr(level, field::kReportedKb, 0);
        const double number = NumberOr(level, field::kLevel, 0);
        // Only what fits the marker's fields is drawn: a cache level is a small number.
        if (WholeIn(measured, 0, UINT32_MAX) && WholeIn(reported, 0, UINT32_MAX) && WholeIn(number, 0, 99))
            data.levels.push_back({static_cast<int>(number), static_cast<uint32_t>(measured),
                                   static_cast<uint32_t>(reported)});
    }
    return ScanChartSvg(LayOutScanChart(data, kReportChartWidth, kReportChartHeight));
}

// Each result as a sample of one run that moved the figure's MiB in one second, so that the
// chart reads back the report's figure exactly (MiB × 2^20 bytes over 2^20, over 1e9 ns).
std::string BandwidthChart(const ReportValue& report)
{
    std::vector<BandwidthSample> samples;
    for (const ReportValue& row : Member(report, "results").items) {
        const double size = NumberOr(row, field::kSizeKb, kNaN);
        const double threads = NumberOr(row, field::kThreads, 1);
        const double mib = NumberOr(row, "mb_s", kNaN);
        if (!WholeIn(size, 0, 1e15) || !WholeIn(threads, 1, 1e6))
            continue;
        BandwidthSample sample;
        sample.kernel = TextOr(row, "kernel", "?");
        sample.place = TextOr(row, "place", "");
        sample.workingSetBytes = static_cast<uint64_t>(size) * 1024;
        sample.blockBytes = 0;
        sample.threads = static_cast<int>(threads);
        sample.kernelBytesPerPass = sample.busBytesPerPass = std::isfinite(mib) ? mib * 1048576 : 0;
        sample.passes = {1};
        sample.ns = {std::isfinite(mib) ? 1000000000u : 0u};  // 0 ns: no rate, no bar
        sample.measured = std::isfinite(mib);
        samples.push_back(sample);
    }
    return samples.empty() ? "" : BandwidthChartSvg(samples, kReportChartWidth, kReportChartHeight);
}

std::string LatencyChart(const ReportValue& report)
{
    LatencySweep sweep;
    for (const ReportValue& row : Member(report, "rows").items) {
        const double size = NumberOr(row, field::kSizeKb, 0);
        const double chains = NumberOr(row, "chains", 0);
        if (!WholeIn(size, 1, UINT32_MAX) || !WholeIn(chains, 1, 1e6))
            continue;
        LatencyRow read;
        read.sizeKB = static_cast<uint32_t>(size);
        read.hugePages = TextOr(row, "pages", "small") == "huge";
        read.chains = static_cast<int>(chains);
        read.nsPerLoad = NumberOr(row, "ns_per_load", kNaN);
        sweep.rows.push_back(read);
    }
    if (sweep.rows.empty())
        return "";
    return LatencyChartSvg(LayOutLatencyChart(LatencyChartSeriesOf(sweep), kReportChartWidth, kReportChartHeight));
}

// A median the report holds, or none (count 0: the chart leaves that curve out).
SampleSpread Median(const ReportValue& object, const char* key)
{
    SampleSpread spread;
    const double value = NumberOr(object, key, kNaN);
    if (std::isfinite(value)) {
        spread.median = spread.p10 = spread.p90 = value;
        spread.count = 1;
    }
    return spread;
}

std::string LoadedChart(const ReportValue& report)
{
    LoadedLatency loaded;
    loaded.kernel = TextOr(report, "kernel", "?");
    for (const ReportValue& processor : Member(report, "load_processors").items)
        if (processor.kind == ReportValue::Kind::Number && WholeIn(processor.number, 0, 1e6))
            loaded.loadProcessors.push_back(static_cast<int>(processor.number));
    loaded.idle.smallNs = Median(report, "idle_latency_ns");
    loaded.idle.hugeNs = Median(report, "idle_latency_huge_ns");
    for (const ReportValue& row : Member(report, "rows").items) {
        const double delay = NumberOr(row, "delay_ns", kNaN);
        const double bandwidth = NumberOr(row, "bandwidth_mb_s", kNaN);
        if (!WholeIn(delay, 0, UINT32_MAX) || !std::isfinite(bandwidth))
            continue;
        LoadedStep step;
        step.delayNs = static_cast<uint32_t>(delay);
        step.bandwidthMiBs = bandwidth;
        step.smallNs = Median(row, "latency_ns");
        step.hugeNs = Median(row, "latency_huge_ns");
        loaded.steps.push_back(step);
    }
    if (loaded.steps.empty() || (loaded.idle.smallNs.count == 0 && loaded.idle.hugeNs.count == 0))
        return "";
    return LoadedChartSvg(loaded, kReportChartWidth, kReportChartHeight);
}

// Two maps of 'labels' squares a side, each at least kHeatSquareMin pixels, with the margins
// HeatMapsPage leaves around them.
int HeatMapsWidth(size_t labels)
{
    return std::max(kHeatMapsWidth, static_cast<int>(2 * kHeatSquareMin * labels + 150));
}

int HeatMapsHeight(size_t labels)
{
    return std::max(kHeatMapsHeight, static_cast<int>(kHeatSquareMin * labels + 140));
}

// A square matrix of 'side' rows of numbers (null: not measured) as figures; false otherwise.
bool SquareFigures(const ReportValue& matrix, size_t side, std::vector<std::vector<double>>& figures)
{
    if (matrix.kind != ReportValue::Kind::Array || matrix.items.size() != side)
        return false;
    figures.assign(side, std::vector<double>(side, kNaN));
    for (size_t r = 0; r < side; ++r) {
        const ReportValue& row = matrix.items[r];
        if (row.kind != ReportValue::Kind::Array || row.items.size() != side)
            return false;
        for (size_t c = 0; c < side; ++c)
            if (row.items[c].kind == ReportValue::Kind::Number)
                figures[r][c] = row.items[c].number;
    }
    return true;
}

// The numbers of a list (processors, nodes); false when an item is not a small whole number.
bool Labels(const ReportValue& list, std::vector<int>& labels)
{
    for (const ReportValue& item : list.items) {
        if (item.kind != ReportValue::Kind::Number || !WholeIn(item.number, 0, 1e9))
            return false;
        labels.push_back(static_cast<int>(item.number));
    }
    return !labels.empty() && labels.size() <= kHeatMapMostLabels;
}

std::string C2cChart(const ReportValue& report)
{
    CoreToCoreMatrix matrix;
    std::vector<std::vector<double>> cas, store;
    if (!Labels(Member(report, "processors"), matrix.processors) ||
        !SquareFigures(Member(report, "matrix_ns"), matrix.processors.size(), cas) ||
        !SquareFigures(Member(report, "handover_ns"), matrix.processors.size(), store))
        return "";
    const size_t side = matrix.processors.size();
    matrix.cells.assign(side, std::vector<CoreToCoreLatency>(side));
    for (size_t r = 0; r < side; ++r)
        for (size_t c = 0; c < side; ++c) {
            CoreToCoreLatency& cell = matrix.cells[r][c];
            cell.measured = std::isfinite(cas[r][c]) || std::isfinite(store[r][c]);
            cell.casNs.median = std::isfinite(cas[r][c]) ? cas[r][c] : 0;  // 0: painted grey
            cell.storeNs.median = std::isfinite(store[r][c]) ? store[r][c] : 0;
        }
    return C2cChartSvg(matrix, HeatMapsWidth(side), HeatMapsHeight(side));
}

// A matrix of booleans (true: the memory was found on the column's node); false elsewhere.
std::vector<std::vector<bool>> Bound(const ReportValue& matrix, size_t side)
{
    std::vector<std::vector<bool>> bound(side, std::vector<bool>(side, false));
    if (matrix.kind == ReportValue::Kind::Array && matrix.items.size() == side)
        for (size_t r = 0; r < side; ++r)
            for (size_t c = 0; c < side && c < matrix.items[r].items.size(); ++c)
                bound[r][c] = matrix.items[r].items[c].kind == ReportValue::Kind::Bool && matrix.items[r].items[c].boolean;
    return bound;
}

std::string NumaChart(const ReportValue& report)
{
    NumaMatrix matrix;
    ReportValue nodes;
    nodes.kind = ReportValue::Kind::Array;
    for (const ReportValue& node : Member(report, "nodes").items)
        nodes.items.push_back(Member(node, "node"));
    std::vector<std::vector<double>> latency, bandwidth;
    if (!Labels(nodes, matrix.plan.nodes) ||
        !SquareFigures(Member(report, field::kLatencyNs), matrix.plan.nodes.size(), latency) ||
        !SquareFigures(Member(report, "bandwidth_mib_s"), matrix.plan.nodes.size(), bandwidth))
        return "";
    const size_t side = matrix.plan.nodes.size();
    const ReportValue& bound = Member(report, "memory_bound");
    const std::vector<std::vector<bool>> latencyBound = Bound(Member(bound, "latency"), side);
    const std::vector<std::vector<bool>> bandwidthBound = Bound(Member(bound, "bandwidth"), side);
    matrix.cells.assign(side, std::vector<NumaCell>(side));
    for (size_t r = 0; r < side; ++r)
        for (size_t c = 0; c < side; ++c) {
            NumaCell& cell = matrix.cells[r][c];
            cell.latencyNs = std::isfinite(latency[r][c]) ? latency[r][c] : 0;
            cell.readMiBs = std::isfinite(bandwidth[r][c]) ? bandwidth[r][c] : 0;
            cell.latencyBound = latencyBound[r][c];
            cell.bandwidthBound = bandwidthBound[r][c];
        }
    return NumaChartSvg(matrix, HeatMapsWidth(side), HeatMapsHeight(side));
}

}  // namespace

std::string ReportChartSvg(const ReportValue& report)
{
    static const struct
    {
        const char* test;
        std::string (*chart)(const ReportValue& report);
    } kCharts[] = {{"sweep", BarsChart},   {"cache", BarsChart},          {"width", BarsChart},
                   {"scan", ScanChart},    {"bandwidth", BandwidthChart}, {"latency", LatencyChart},
                   {"loaded", LoadedChart}, {"c2c", C2cChart},             {"numa", NumaChart}};
    const std::string test = TextOr(report, field::kTest, "");
    for (const auto& kind : kCharts)
        if (test == kind.test)
            return kind.chart(report);
    return "";
}
