// Each command's chart input gathered from the record's figures by their names and labels.
#include "cli/report/FigureCharts.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "cli/report/ChartDrawing.h"
#include "cli/report/RecordParts.h"
#include "cli/runs/RunChecks.h"
#include "report/ReportFields.h"

namespace {

using parts::WholeIn;

// Stands for a value no figure gave. It compares unequal even to itself, so the code below tests
// with std::isfinite and not with ==.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double Median(const ResultFigure& figure)
{
    return figure.Summary().median;  // NaN when no run measured it
}

const FigureLabel* LabelOf(const ResultFigure& figure, const char* name)
{
    for (const FigureLabel& label : figure.labels)
        if (label.name == name)
            return &label;
    return nullptr;
}

// A whole-number label within [low, high]; false when it is missing, a text or out of range.
bool WholeLabel(const ResultFigure& figure, const char* name, double low, double high, double& value)
{
    const FigureLabel* label = LabelOf(figure, name);
    // The range is checked here because callers cast the result to narrower types, and casting a
    // double that does not fit is undefined. On failure 'value' keeps what the caller put in it.
    if (!label || !label->whole || !WholeIn(static_cast<double>(label->number), low, high))
        return false;
    value = static_cast<double>(label->number);
    return true;
}

std::string TextLabel(const ResultFigure& figure, const char* name, const std::string& otherwise)
{
    const FigureLabel* label = LabelOf(figure, name);
    return label && !label->whole ? label->text : otherwise;
}

// The record's figures of this name by their labels ("{measurement=L1 stage,threads=2}").
std::map<std::string, const ResultFigure*> ByLabels(const ResultRecord& record, const char* name)
{
    std::map<std::string, const ResultFigure*> figures;
    // The key is Key() without the name, so figures of two names with the same labels share a key.
    // The first of two equal keys stays, and the pointers go into the record, which must outlive
    // the map.
    for (const ResultFigure& figure : record.figures)
        if (figure.name == name)
            figures.emplace(figure.Key().substr(figure.name.size()), &figure);
    return figures;
}

// Sweep, cache and width: each measurement's precise rate (its whole-millisecond rate where no
// run gave a precise one), named by the measurement's caption in the detail.
std::string BarsChart(const ResultRecord& record)
{
    std::vector<ReadableBar> bars;
    const ReportValue& measurements = parts::Member(record.detail, field::kMeasurements);
    const std::map<std::string, const ResultFigure*> stored = ByLabels(record, field::kRate);
    for (const ResultFigure& figure : record.figures) {
        if (figure.name != field::kPreciseRate)
            continue;
        // The bars so far count the precise-rate figures seen, so the third such figure takes the
        // caption of the detail's third measurement. Skipping other figures must come first, or
        // the pairing would shift; past the list's end the caption stays empty.
        const size_t i = bars.size();
        MeasurementRecord measurement;
        if (i < measurements.items.size())
            measurement.caption = parts::TextOr(measurements.items[i], field::kCaption, "");
        double rate = Median(figure);
        // Only a precise rate without a finite median looks for a twin. One labelled
        // {measurement=L1 stage,threads=2} finds the plain rate with exactly those labels; without
        // a twin the rate stays NaN and the bar keeps its place in the order.
        const auto twin = std::isfinite(rate) ? stored.end() : stored.find(figure.Key().substr(figure.name.size()));
        if (twin != stored.end())
            rate = Median(*twin->second);
        bars.push_back({MeasurementTitle(record.test, i, measurement) + " \"" + measurement.caption + "\"", rate});
    }
    return BarsSvg(bars);
}

std::string ScanChart(const ResultRecord& record)
{
    std::map<uint32_t, ScanChartPoint> bySize;
    for (const ResultFigure& figure : record.figures) {
        double size = 0;
        if (!WholeLabel(figure, field::kSizeKb, 1, UINT32_MAX, size))
            continue;
        const uint32_t kb = static_cast<uint32_t>(size);
        // emplace leaves an existing point alone, so the figures of one size fill one point:
        // copy_rate and latency at 32 KB share it, and latencyHugeNs stays NaN when no
        // latency_huge names that size.
        ScanChartPoint& point = bySize.emplace(kb, ScanChartPoint{kb, kNaN, kNaN, kNaN}).first->second;
        if (figure.name == "copy_rate")
            point.copyMBs = Median(figure);
        else if (figure.name == "latency")
            point.latencyNs = Median(figure);
        else if (figure.name == "latency_huge")
            point.latencyHugeNs = Median(figure);
    }
    std::vector<ScanChartPoint> points;
    for (const auto& size : bySize)
        points.push_back(size.second);
    return ScanSvg(points, record.detail);
}

std::string BandwidthChart(const ResultRecord& record)
{
    std::vector<BandwidthSample> samples;
    for (const ResultFigure& figure : record.figures) {
        double size = 0, threads = 1;
        // A missing thread label means one thread, but a label that is there and is a text or out
        // of range drops the figure, so that its rate is not shown as a single thread's.
        if (figure.name != "rate" || !WholeLabel(figure, field::kSizeKb, 0, 1e15, size) ||
            (LabelOf(figure, field::kThreads) && !WholeLabel(figure, field::kThreads, 1, 1e6, threads)))
            continue;
        samples.push_back(RateSample(TextLabel(figure, "kernel", "?"), TextLabel(figure, "place", ""),
                                     static_cast<uint64_t>(size), static_cast<int>(threads), Median(figure)));
    }
    return BandwidthSvg(samples);
}

std::string LatencyChart(const ResultRecord& record)
{
    LatencySweep sweep;
    for (const ResultFigure& figure : record.figures) {
        double size = 0, chains = 0;
        if (figure.name != "latency" || !WholeLabel(figure, field::kSizeKb, 1, UINT32_MAX, size) ||
            !WholeLabel(figure, field::kChains, 1, 1e6, chains))
            continue;
        LatencyRow row;
        row.sizeKB = static_cast<uint32_t>(size);
        row.hugePages = TextLabel(figure, field::kPages, "small") == "huge";
        row.chains = static_cast<int>(chains);
        row.nsPerLoad = Median(figure);
        sweep.rows.push_back(row);
    }
    return LatencySvg(sweep);
}

// A step a delay, in the order the figures first name it; the idle latency is the detail's.
// A step whose load moved nothing has no rate and no place on the rate axis.
std::string LoadedChart(const ResultRecord& record)
{
    LoadedLatency loaded = LoadedHead(record.detail);
    std::map<uint32_t, size_t> stepOf;
    std::vector<LoadedStep> steps;
    for (const ResultFigure& figure : record.figures) {
        double delay = 0;
        if (!WholeLabel(figure, "delay_ns", 0, UINT32_MAX, delay))
            continue;
        // steps.size() is the index a new delay's step will get; for a delay seen before, emplace
        // inserts nothing and found.first holds the old index. Delays 0, 100, 0 thus give steps 0,
        // 1, 0.
        const auto found = stepOf.emplace(static_cast<uint32_t>(delay), steps.size());
        if (found.second) {
            steps.emplace_back();
            steps.back().delayNs = static_cast<uint32_t>(delay);
            steps.back().bandwidthMiBs = kNaN;
        }
        // Taken only after emplace_back, which may move the steps and would leave an earlier
        // reference dangling.
        LoadedStep& step = steps[found.first->second];
        if (figure.name == "latency")
            step.smallNs = MedianOnly(Median(figure));
        else if (figure.name == "latency_huge")
            step.hugeNs = MedianOnly(Median(figure));
        else if (figure.name == "load_rate")
            step.bandwidthMiBs = Median(figure);
    }
    // The filter waits until the figures are all read, since a step's load_rate may come after its
    // latencies; a step without a load_rate still holds the NaN it began with and is left out.
    for (const LoadedStep& step : steps)
        if (std::isfinite(step.bandwidthMiBs))
            loaded.steps.push_back(step);
    return LoadedSvg(loaded);
}

// The figure named 'name' of each pair of 'labels' placed in a matrix over them by the
// row and column labels given; NaN where no figure is.
FigureMatrix PairMatrix(const ResultRecord& record, const char* name, const std::vector<int>& labels,
                        const char* rowLabel, const char* columnLabel)
{
    std::map<int, size_t> indexOf;
    for (size_t i = 0; i < labels.size(); ++i)
        indexOf.emplace(labels[i], i);
    // Rows and columns follow the order of 'labels', not their numbers: with processors 0, 4, 1
    // the figure from 4 to 1 lands in matrix[1][2]. A label listed twice keeps its first index,
    // and its second row and column stay NaN.
    FigureMatrix matrix(labels.size(), std::vector<double>(labels.size(), kNaN));
    for (const ResultFigure& figure : record.figures) {
        double row = 0, column = 0;
        if (figure.name != name || !WholeLabel(figure, rowLabel, 0, 1e9, row) ||
            !WholeLabel(figure, columnLabel, 0, 1e9, column))
            continue;
        const auto r = indexOf.find(static_cast<int>(row));
        const auto c = indexOf.find(static_cast<int>(column));
        // A pair naming a processor or node outside 'labels' is passed over; of two figures for
        // one pair the later one stands.
        if (r != indexOf.end() && c != indexOf.end())
            matrix[r->second][c->second] = Median(figure);
    }
    return matrix;
}

std::string C2cChart(const ResultRecord& record)
{
    std::vector<int> processors;
    if (!C2cProcessors(record.detail, processors))
        return "";
    return C2cSvg(processors, PairMatrix(record, "latency", processors, "from", "to"), record.detail);
}

std::string NumaChart(const ResultRecord& record)
{
    std::vector<int> nodes;
    if (!NumaNodes(record.detail, nodes))
        return "";
    return NumaSvg(nodes, PairMatrix(record, "latency", nodes, "cpu_node", "memory_node"),
                   PairMatrix(record, "read_rate", nodes, "cpu_node", "memory_node"), record.detail);
}

}  // namespace

std::string FigureChartSvg(const ResultRecord& record)
{
    // The readers are filled by position, in the order ChartReaders declares them. They share one
    // function type, so the compiler would accept two of them swapped and a record would get the
    // wrong chart.
    return ChartOfTest(record, {BarsChart, ScanChart, BandwidthChart, LatencyChart, LoadedChart, C2cChart, NumaChart});
}
