// The overlay chart's data from the reports.
#include "cli/compare/CompareChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/ReportFields.h"

namespace {

// Turns parsed reports into the overlay chart's data, one series per report, with reports and
// labels matched by index. A scan's points are read from the report's JSON again, while the bars
// of other tests come from the values already grouped, indexed first by figure and then by report.
// A scan figure that is missing or not a number travels on as NaN, so its point is kept.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double NumberOr(const JsonValue& item, const char* key, double otherwise)
{
    const JsonValue* value = item.Find(key);
    return value && value->kind == JsonValue::Kind::Number ? value->number : otherwise;
}

std::vector<ScanChartPoint> ScanPoints(const JsonValue& report)
{
    std::vector<ScanChartPoint> points;
    const JsonValue* list = report.Find(field::kPoints);
    if (!list)
        return points;
    for (const JsonValue& item : list->items) {
        // A missing or non-numeric size becomes 0 and is skipped with the others out of range. The
        // bounds also keep the cast to uint32_t defined; it cuts fractions, so 64.5 becomes 64.
        const double size = NumberOr(item, field::kSizeKb, 0);
        if (size >= 1 && size <= 4294967295.0)
            points.push_back({static_cast<uint32_t>(size), NumberOr(item, field::kCopyMbS, kNaN),
                              NumberOr(item, field::kLatencyNs, kNaN)});
    }
    std::sort(points.begin(), points.end(),
              [](const ScanChartPoint& a, const ScanChartPoint& b) { return a.sizeKB < b.sizeKB; });
    return points;
}

}  // namespace

OverlayData OverlayDataOf(const std::vector<JsonValue>& reports, const GroupedReports& grouped,
                          const std::vector<std::string>& labels)
{
    OverlayData data;
    data.scan = grouped.test == "scan";
    data.title = "tarvolen-cli compare: " + grouped.test + ", " + std::to_string(reports.size()) +
                 " reports";
    data.unit = "MB/s (median of the precise rates)";
    for (const GroupedMeasurement& m : grouped.measurements)
        data.barNames.push_back(m.name);
    for (size_t r = 0; r < reports.size(); ++r) {
        OverlaySeries series;
        series.label = labels[r];
        if (data.scan) {
            series.points = ScanPoints(reports[r]);
        } else {
            for (const GroupedMeasurement& m : grouped.measurements) {
                // Each measurement needs values[0] with an entry for every report; values[1] may
                // be absent. If values[1][r] is NaN and values[0][r] is 812, the bar is 812.
                const double precise = m.values.size() > 1 ? m.values[1][r] : kNaN;
                series.bars.push_back(std::isfinite(precise) ? precise : m.values[0][r]);
            }
        }
        data.series.push_back(series);
    }
    return data;
}
