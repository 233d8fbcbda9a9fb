// An old report's chart: each command's members read back into its chart's input.
#include "cli/report/MemberCharts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "cli/report/ChartDrawing.h"
#include "cli/report/RecordParts.h"
#include "cli/runs/RunChecks.h"
#include "report/ReportFields.h"

namespace {

using parts::Member;
using parts::NumberOr;
using parts::TextOr;
using parts::WholeIn;

// Marks a figure the report does not hold. Zero would not do, as it could pass for a measured
// value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sweep, cache and width: each measurement's precise median (the stored one where the report
// has none) as a bar, named as the command's own chart names it.
std::string BarsChart(const ResultRecord& record)
{
    // No measurement is skipped here: one with neither median still gets its bar, with NaN as the
    // value, so the bars stay in step with the measurements.
    std::vector<ReadableBar> bars;
    const ReportValue& measurements = Member(record.detail, field::kMeasurements);
    for (size_t i = 0; i < measurements.items.size(); ++i) {
        const ReportValue& m = measurements.items[i];
        // A record made just for MeasurementTitle, with the caption as its one field read from the
        // report. The title also takes the test and the position i, so the measurements must be
        // walked in their saved order.
        MeasurementRecord measurement;
        measurement.caption = TextOr(m, field::kCaption, "");
        const double precise = NumberOr(m, field::kPreciseMedian, kNaN);
        bars.push_back({MeasurementTitle(record.test, i, measurement) + " \"" + measurement.caption + "\"",
                        std::isfinite(precise) ? precise : NumberOr(m, field::kMedian, kNaN)});
    }
    return BarsSvg(bars);
}

// Keeps a point if its size is usable, whatever its figures: a missing copy rate or latency
// becomes NaN and the others are still passed on.
std::string ScanChart(const ResultRecord& record)
{
    std::vector<ScanChartPoint> points;
    for (const ReportValue& point : Member(record.detail, field::kPoints).items) {
        // A missing size reads as 0, which the lower bound of 1 then turns away together with
        // fractions such as 64.5. The check must come before the cast, because converting a double
        // outside the range of uint32_t is undefined.
        const double size = NumberOr(point, field::kSizeKb, 0);
        if (WholeIn(size, 1, UINT32_MAX))
            points.push_back({static_cast<uint32_t>(size), NumberOr(point, field::kCopyMbS, kNaN),
                              NumberOr(point, field::kLatencyNs, kNaN), NumberOr(point, field::kLatencyHugeNs, kNaN)});
    }
    return ScanSvg(points, record.detail);
}

std::string BandwidthChart(const ResultRecord& record)
{
    std::vector<BandwidthSample> samples;
    for (const ReportValue& row : Member(record.detail, "results").items) {
        // NaN stands for a missing size here because 0 is an accepted size: NaN fails the range
        // check, where a default of 0 would let the row through.
        const double size = NumberOr(row, field::kSizeKb, kNaN);
        // A row that names no thread count is taken as a run of one thread, not dropped.
        const double threads = NumberOr(row, field::kThreads, 1);
        if (WholeIn(size, 0, 1e15) && WholeIn(threads, 1, 1e6))
            samples.push_back(RateSample(TextOr(row, "kernel", "?"), TextOr(row, "place", ""),
                                         static_cast<uint64_t>(size), static_cast<int>(threads),
                                         NumberOr(row, "mb_s", kNaN)));
    }
    return BandwidthSvg(samples);
}

std::string LatencyChart(const ResultRecord& record)
{
    LatencySweep sweep;
    for (const ReportValue& row : Member(record.detail, "rows").items) {
        const double size = NumberOr(row, field::kSizeKb, 0);
        const double chains = NumberOr(row, "chains", 0);
        // Both defaults are 0, below the lower bound of 1, so a row without a size or a chain
        // count is left out. The upper bounds keep the two casts below in range.
        if (!WholeIn(size, 1, UINT32_MAX) || !WholeIn(chains, 1, 1e6))
            continue;
        LatencyRow read;
        read.sizeKB = static_cast<uint32_t>(size);
        // Anything but the exact text "huge", a missing member included, counts as small pages.
        read.hugePages = TextOr(row, "pages", "small") == "huge";
        read.chains = static_cast<int>(chains);
        read.nsPerLoad = NumberOr(row, "ns_per_load", kNaN);
        sweep.rows.push_back(read);
    }
    return LatencySvg(sweep);
}

std::string LoadedChart(const ResultRecord& record)
{
    // The head comes from the detail as a whole; the loop then adds the steps in the order of the
    // saved rows.
    LoadedLatency loaded = LoadedHead(record.detail);
    for (const ReportValue& row : Member(record.detail, "rows").items) {
        const double delay = NumberOr(row, "delay_ns", kNaN);
        const double bandwidth = NumberOr(row, "bandwidth_mb_s", kNaN);
        // A delay of 0 is valid, so a missing one reads as NaN to be refused. Bandwidth must be
        // finite too, while a missing latency is let through as NaN.
        if (!WholeIn(delay, 0, UINT32_MAX) || !std::isfinite(bandwidth))
            continue;
        LoadedStep step;
        step.delayNs = static_cast<uint32_t>(delay);
        step.bandwidthMiBs = bandwidth;
        step.smallNs = MedianOnly(NumberOr(row, "latency_ns", kNaN));
        step.hugeNs = MedianOnly(NumberOr(row, "latency_huge_ns", kNaN));
        loaded.steps.push_back(step);
    }
    return LoadedSvg(loaded);
}

std::string C2cChart(const ResultRecord& record)
{
    std::vector<int> processors;
    FigureMatrix cas;
    // The order matters: C2cProcessors fills the list whose length is then the side the matrix
    // must have. With 4 processors it takes 4 rows of 4 cells, and a null cell becomes NaN without
    // losing the chart.
    if (!C2cProcessors(record.detail, processors) ||
        !parts::SquareNumbers(Member(record.detail, "matrix_ns"), processors.size(), cas))
        return "";
    return C2cSvg(processors, cas, record.detail);
}

std::string NumaChart(const ResultRecord& record)
{
    std::vector<int> nodes;
    FigureMatrix latency, bandwidth;
    // Both matrices must be as wide as the node list. If either is missing or has another shape
    // there is no chart at all, not one map alone.
    if (!NumaNodes(record.detail, nodes) ||
        !parts::SquareNumbers(Member(record.detail, field::kLatencyNs), nodes.size(), latency) ||
        !parts::SquareNumbers(Member(record.detail, "bandwidth_mib_s"), nodes.size(), bandwidth))
        return "";
    return NumaSvg(nodes, latency, bandwidth, record.detail);
}

}  // namespace

std::string MemberChartSvg(const ResultRecord& record)
{
    // The functions are given by position and share one signature, so the compiler would not
    // notice two of them swapped. Keep the order that ChartOfTest expects.
    return ChartOfTest(record, {BarsChart, ScanChart, BandwidthChart, LatencyChart, LoadedChart, C2cChart, NumaChart});
}
