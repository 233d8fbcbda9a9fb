// The scan's figures as the chart shows them, and the document its parts are drawn into.
#include "cli/chart/ScanChart.h"

#include "cli/chart/ScanChartParts.h"

ScanChartData ScanChartDataOf(const ScanReport& report)
{
    ScanChartData data;
    for (const ScanPoint& point : report.points)
        data.points.push_back({point.sizeKB, point.CopyMedian(), point.LatencyMedian(),
                               point.HugeLatencyMedian()});
    for (const ScanLevel& level : report.levels)
        data.levels.push_back({level.level, level.measuredKB, level.reportedKB});
    return data;
}

ScanChartLayout LayOutScanChart(const ScanReport& report, int width, int height)
{
    return LayOutScanChart(ScanChartDataOf(report), width, height);
}

std::string ScanChartSvg(const ScanChartLayout& c)
{
    SvgDocument svg(c.width, c.height);
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, c.width, c.height, background);
    svg.Text({c.left, 20}, c.title, kScanChartFontSize + 2, SvgDocument::Anchor::Start, "#000000");
    // Later parts cover earlier ones: the curves come last.
    DrawScanLegend(svg, c);
    DrawScanAxes(svg, c);
    DrawScanLevels(svg, c);
    DrawScanCurves(svg, c);
    return svg.Render();
}
