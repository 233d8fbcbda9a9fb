// The scan's figures as the chart shows them, and the document the chart is drawn into.
#include "cli/chart/ScanChart.h"

#include "cli/chart/SvgDocument.h"

// Takes a scan report to SVG in steps: its medians, levels and kernel are copied into the chart's
// own data, that data is laid out for a canvas size, and the finished layout is drawn. The
// document takes its size from the layout, so both agree.
ScanChartData ScanChartDataOf(const ScanReport& report)
{
    ScanChartData data;
    for (const ScanPoint& point : report.points)
        data.points.push_back({point.sizeKB, point.CopyMedian(), point.LatencyMedian(),
                               point.HugeLatencyMedian()});
    for (const ScanLevel& level : report.levels)
        data.levels.push_back({level.level, level.measuredKB, level.reportedKB});
    data.kernel = report.kernel;
    return data;
}

ScanChartLayout LayOutScanChart(const ScanReport& report, int width, int height)
{
    return LayOutScanChart(ScanChartDataOf(report), width, height);
}

std::string ScanChartSvg(const ScanChartLayout& c)
{
    SvgDocument svg(c.width, c.height);
    DrawScanChart(svg, c);
    return svg.Render();
}
