// The overlay chart's data from the reports.
#include "cli/compare/CompareChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cli/compare/ReportFigures.h"
#include "report/ReportFields.h"

namespace {

// Builds the overlay chart's data from several reports, one series a report in the order given.
// For a scan, ScanPoints reads the curves straight from each report; for another test, PanelsOf
// collects bars from the grouped measurements, the first panel filling the chart's main fields and
// the rest going to data.panels. A NaN stands for a value that a report lacks, so that the bars of
// all reports keep matching places.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsCopy(const std::string& name)
{
    return name == field::kCopyMbS || name == "copy_rate";
}

bool IsLatency(const std::string& name)
{
    return name == field::kLatencyNs || name == "latency";
}

// A scan's copy and latency medians per size, in either format.
std::vector<ScanChartPoint> ScanPoints(const ReportValue& report)
{
    std::vector<ScanChartPoint> points;
    ReportFigures read;
    std::string ignored;
    // The message is dropped: a report that cannot be read keeps its series, with no points in it.
    if (!ReadReportFigures(report, "", read, ignored))
        return points;
    for (const PlacedFigure& placed : read.figures) {
        const ResultFigure& figure = placed.figure;
        // The label count is tested first, as the other tests read labels[0]. The upper bound is
        // the largest uint32_t, so the cast below cannot wrap.
        if (figure.labels.size() != 1 || figure.labels[0].name != field::kSizeKb || !figure.labels[0].whole ||
            figure.labels[0].number < 1 || figure.labels[0].number > 4294967295LL)
            continue;
        if (!IsCopy(figure.name) && !IsLatency(figure.name))
            continue;
        const uint32_t size = static_cast<uint32_t>(figure.labels[0].number);
        auto point = std::find_if(points.begin(), points.end(),
                                  [size](const ScanChartPoint& p) { return p.sizeKB == size; });
        // A size's copy and latency come as separate figures and meet in one point; whichever is
        // missing stays NaN, and of two figures of the same kind the later one wins. The insertion
        // may move the vector's storage, so its returned iterator is taken.
        if (point == points.end())
            point = points.insert(points.end(), {size, kNaN, kNaN});
        (IsCopy(figure.name) ? point->copyMBs : point->latencyNs) = placed.median;
    }
    std::sort(points.begin(), points.end(),
              [](const ScanChartPoint& a, const ScanChartPoint& b) { return a.sizeKB < b.sizeKB; });
    return points;
}

// One panel per figure name, judged figures only (the stored rate stands beside the precise
// one), in the order the names first appear; its bars in the measurements' order.
std::vector<OverlayPanel> PanelsOf(const GroupedReports& grouped, size_t reports)
{
    std::vector<OverlayPanel> panels;
    std::vector<std::string> names;
    for (const GroupedMeasurement& m : grouped.measurements)
        for (const GroupedFigure& f : m.figures) {
            if (!f.judged)
                continue;
            auto at = std::find(names.begin(), names.end(), f.name);
            // 'names' and 'panels' grow together, so a name's index is also its panel's index.
            if (at == names.end()) {
                names.push_back(f.name);
                OverlayPanel panel;
                panel.unit = f.name + " (" + f.unit + ")";
                panel.bars.resize(reports);
                panels.push_back(panel);
                // Set again because push_back may have moved the names and left the old iterator
                // invalid.
                at = names.end() - 1;
            }
            OverlayPanel& panel = panels[static_cast<size_t>(at - names.begin())];
            panel.barNames.push_back(m.name);
            // Each report gets an entry for every bar, so bars[r] stays as long as barNames: with
            // three reports and two values, the third gets NaN.
            for (size_t r = 0; r < reports; ++r)
                panel.bars[r].push_back(r < f.values.size() ? f.values[r] : kNaN);
        }
    return panels;
}

}  // namespace

OverlayData OverlayDataOf(const std::vector<ReportValue>& reports, const GroupedReports& grouped,
                          const std::vector<std::string>& labels)
{
    OverlayData data;
    data.scan = grouped.test == "scan";
    data.title = "tarvolen-cli compare: " + grouped.test + ", " + std::to_string(reports.size()) +
                 " reports";
    for (size_t r = 0; r < reports.size(); ++r) {
        OverlaySeries series;
        // 'labels' must hold at least one label for each report.
        series.label = labels[r];
        if (data.scan)
            series.points = ScanPoints(reports[r]);
        data.series.push_back(series);
    }
    if (data.scan)
        return data;
    std::vector<OverlayPanel> panels = PanelsOf(grouped, reports.size());
    // With no judged figure the series keep their labels but have no bars, and panels[0] below
    // would not exist.
    if (panels.empty())
        return data;
    data.unit = panels[0].unit;
    data.barNames = panels[0].barNames;
    for (size_t r = 0; r < data.series.size(); ++r)
        data.series[r].bars = panels[0].bars[r];
    data.panels.assign(panels.begin() + 1, panels.end());
    return data;
}
