// The chart inputs' last steps, shared by old and new reports.
#include "cli/report/ChartDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cli/c2c/C2cChart.h"
#include "cli/numa/NumaChart.h"
#include "cli/report/RecordParts.h"
#include "cli/report/ReportCharts.h"
#include "report/ReportFields.h"

namespace {

// A heat map's squares grow as the square of its side: beyond this many processors or nodes
// the tables alone show the matrix.
const size_t kHeatMapMostLabels = 256;

// Two maps of 'labels' squares a side, each at least kHeatSquareMin pixels, with the margins
// HeatMapsPage leaves around them.
int HeatMapsWidth(size_t labels)
{
    // Twice the side, because the two maps stand next to each other; 150 is for the margins. Small
    // matrices keep the usual width, and only large ones widen the page.
    return std::max(kHeatMapsWidth, static_cast<int>(2 * kHeatSquareMin * labels + 150));
}

int HeatMapsHeight(size_t labels)
{
    // The side counts once here, as both maps share the same rows.
    return std::max(kHeatMapsHeight, static_cast<int>(kHeatSquareMin * labels + 140));
}

bool Drawable(const std::vector<int>& labels)
{
    // The upper limit also bounds the page sizes worked out from the label count, and so their
    // casts to int.
    return !labels.empty() && labels.size() <= kHeatMapMostLabels;
}

}  // namespace

// Picks the reader by the record's test name, so old and new reports can pass different readers
// and share this table. A test without an entry has no chart and gives an empty string. A new test
// needs a row here and, unless it shares one as the three bar tests do, a member in ChartReaders.
std::string ChartOfTest(const ResultRecord& record, const ChartReaders& readers)
{
    const struct
    {
        const char* test;
        ChartReaders::Reader chart;
    } charts[] = {{"sweep", readers.bars},     {"cache", readers.bars},          {"width", readers.bars},
                  {"scan", readers.scan},       {"bandwidth", readers.bandwidth}, {"latency", readers.latency},
                  {"loaded", readers.loaded},   {"c2c", readers.c2c},             {"numa", readers.numa}};
    for (const auto& kind : charts)
        if (record.test == kind.test)
            return kind.chart(record);
    return "";
}

std::string BarsSvg(const std::vector<ReadableBar>& bars)
{
    if (bars.empty())
        return "";
    // A row of text and bar for each measurement: a sweep of a hundred sizes gets the room.
    const int height = std::max(kReportChartHeight, 40 + 30 * static_cast<int>(bars.size()));
    // The height grows by 30 pixels a bar once the usual height is outgrown: 100 bars ask for 40 +
    // 3000 = 3040.
    return ReadableBarChartSvg(bars, "MB/s", kReportChartWidth, height);
}

std::string ScanSvg(std::vector<ScanChartPoint> points, const ReportValue& detail)
{
    if (points.empty())
        return "";
    ScanChartData data;
    data.points = std::move(points);
    // The points are put in order of size here, so callers may pass them in any order.
    std::sort(data.points.begin(), data.points.end(),
              [](const ScanChartPoint& a, const ScanChartPoint& b) { return a.sizeKB < b.sizeKB; });
    for (const ReportValue& level : parts::Member(detail, field::kLevels).items) {
        // Each field falls back to 0. The ranges are tested on the doubles before the casts,
        // because converting a double outside the target type's range is undefined.
        const double measured = parts::NumberOr(level, field::kMeasuredKb, 0);
        const double reported = parts::NumberOr(level, field::kReportedKb, 0);
        const double number = parts::NumberOr(level, field::kLevel, 0);
        // Only what fits the marker's fields is drawn: a cache level is a small number.
        if (parts::WholeIn(measured, 0, UINT32_MAX) && parts::WholeIn(reported, 0, UINT32_MAX) &&
            parts::WholeIn(number, 0, 99))
            data.levels.push_back({static_cast<int>(number), static_cast<uint32_t>(measured),
                                   static_cast<uint32_t>(reported)});
    }
    return ScanChartSvg(LayOutScanChart(data, kReportChartWidth, kReportChartHeight));
}

// Rebuilds a sample from a finished rate, so that the chart meant for measurements can draw a
// report. One pass of one second carries the rate's bytes: 12000 MiB/s becomes 12582912000 bytes
// in 1000000000 ns, which divides back to the same rate. Kernel and bus bytes are equal, so either
// count gives it.
BandwidthSample RateSample(const std::string& kernel, const std::string& place, uint64_t sizeKb,
                           int threads, double mib)
{
    BandwidthSample sample;
    sample.kernel = kernel;
    sample.place = place;
    sample.workingSetBytes = sizeKb * 1024;
    sample.blockBytes = 0;
    sample.threads = threads;
    sample.kernelBytesPerPass = sample.busBytesPerPass = std::isfinite(mib) ? mib * 1048576 : 0;
    sample.passes = {1};
    sample.ns = {std::isfinite(mib) ? 1000000000u : 0u};  // 0 ns: no rate, no bar
    sample.measured = std::isfinite(mib);
    return sample;
}

std::string BandwidthSvg(const std::vector<BandwidthSample>& samples)
{
    return samples.empty() ? "" : BandwidthChartSvg(samples, kReportChartWidth, kReportChartHeight);
}

std::string LatencySvg(const LatencySweep& sweep)
{
    if (sweep.rows.empty())
        return "";
    return LatencyChartSvg(LayOutLatencyChart(LatencyChartSeriesOf(sweep), kReportChartWidth, kReportChartHeight));
}

// A report's single figure as a spread of no width: both percentiles equal the median. For NaN the
// count is not set, and that count is how LoadedSvg tells a missing idle latency from a real one.
SampleSpread MedianOnly(double median)
{
    SampleSpread spread;
    if (std::isfinite(median)) {
        spread.median = spread.p10 = spread.p90 = median;
        spread.count = 1;
    }
    return spread;
}

// Fills the parts that stand once in the detail: kernel, load processors and idle latencies. The
// steps are left empty for the caller to add; LoadedSvg draws nothing without them.
LoadedLatency LoadedHead(const ReportValue& detail)
{
    LoadedLatency loaded;
    loaded.kernel = parts::TextOr(detail, "kernel", "?");
    for (const ReportValue& processor : parts::Member(detail, "load_processors").items) {
        // An entry that is no number becomes -1, falls outside the range and is skipped; the
        // others are kept.
        const double number = parts::NumberOr(processor, -1);
        if (parts::WholeIn(number, 0, 1e6))
            loaded.loadProcessors.push_back(static_cast<int>(number));
    }
    // NaN, not 0, for an absent latency, so that MedianOnly leaves it uncounted.
    const double none = std::nan("");
    loaded.idle.smallNs = MedianOnly(parts::NumberOr(detail, "idle_latency_ns", none));
    loaded.idle.hugeNs = MedianOnly(parts::NumberOr(detail, "idle_latency_huge_ns", none));
    return loaded;
}

std::string LoadedSvg(const LoadedLatency& loaded)
{
    // Either idle latency is enough; the chart is given up only when both are missing.
    if (loaded.steps.empty() || (loaded.idle.smallNs.count == 0 && loaded.idle.hugeNs.count == 0))
        return "";
    return LoadedChartSvg(loaded, kReportChartWidth, kReportChartHeight);
}

// True only when the processors can be read and are few enough to draw. On false the list may
// already be filled, so callers must go by the result.
bool C2cProcessors(const ReportValue& detail, std::vector<int>& processors)
{
    return parts::SmallWholes(parts::Member(detail, "processors"), processors) && Drawable(processors);
}

// The compare-and-swap figures come from the caller, the store figures from the detail, and both
// must have one row for each processor. Only the number of rows in cas is checked here, so each of
// its rows must be as long as the processor list.
std::string C2cSvg(const std::vector<int>& processors, const FigureMatrix& cas, const ReportValue& detail)
{
    FigureMatrix store;
    const size_t side = processors.size();
    if (!Drawable(processors) || cas.size() != side ||
        !parts::SquareNumbers(parts::Member(detail, "handover_ns"), side, store))
        return "";
    CoreToCoreMatrix matrix;
    matrix.processors = processors;
    matrix.cells.assign(side, std::vector<CoreToCoreLatency>(side));
    for (size_t r = 0; r < side; ++r)
        for (size_t c = 0; c < side; ++c) {
            CoreToCoreLatency& cell = matrix.cells[r][c];
            // One finite figure of the two makes the cell measured; the other is then 0 in its own
            // map.
            cell.measured = std::isfinite(cas[r][c]) || std::isfinite(store[r][c]);
            cell.casNs.median = std::isfinite(cas[r][c]) ? cas[r][c] : 0;  // 0: painted grey
            cell.storeNs.median = std::isfinite(store[r][c]) ? store[r][c] : 0;
        }
    return C2cChartSvg(matrix, HeatMapsWidth(side), HeatMapsHeight(side));
}

bool NumaNodes(const ReportValue& detail, std::vector<int>& nodes)
{
    // The numbers are gathered from the node objects into a plain array, so that the same check as
    // for the processors of C2cProcessors can be used.
    ReportValue numbers = ReportValue::Array();
    for (const ReportValue& node : parts::Member(detail, "nodes").items)
        numbers.Add(parts::Member(node, "node"));
    return parts::SmallWholes(numbers, nodes) && Drawable(nodes);
}

// Rebuilds just enough of a NumaMatrix for NumaChartSvg, namely node numbers and cells; kernel,
// sizes and threads are not filled in. Both matrices need a row for each node, and their rows must
// be as long, since only the number of rows is checked.
std::string NumaSvg(const std::vector<int>& nodes, const FigureMatrix& latency, const FigureMatrix& bandwidth,
                    const ReportValue& detail)
{
    const size_t side = nodes.size();
    if (!Drawable(nodes) || latency.size() != side || bandwidth.size() != side)
        return "";
    const ReportValue& bound = parts::Member(detail, "memory_bound");
    // Flags are read apart from the figures, one square for each map, and indexed below by the
    // same row and column.
    const std::vector<std::vector<bool>> latencyBound = parts::SquareFlags(parts::Member(bound, "latency"), side);
    const std::vector<std::vector<bool>> bandwidthBound = parts::SquareFlags(parts::Member(bound, "bandwidth"), side);
    NumaMatrix matrix;
    matrix.plan.nodes = nodes;
    matrix.cells.assign(side, std::vector<NumaCell>(side));
    for (size_t r = 0; r < side; ++r)
        for (size_t c = 0; c < side; ++c) {
            NumaCell& cell = matrix.cells[r][c];
            // NaN and infinity become 0, the value a cell not measured holds, so the chart
            // receives finite numbers only.
            cell.latencyNs = std::isfinite(latency[r][c]) ? latency[r][c] : 0;
            cell.readMiBs = std::isfinite(bandwidth[r][c]) ? bandwidth[r][c] : 0;
            cell.latencyBound = latencyBound[r][c];
            cell.bandwidthBound = bandwidthBound[r][c];
        }
    return NumaChartSvg(matrix, HeatMapsWidth(side), HeatMapsHeight(side));
}
