// The scan chart's two curves.
#include "cli/chart/ScanChart.h"
#include "cli/chart/ScanChartParts.h"

// Draws each curve as a polyline with a dot on each of its points, huge-page latency last, so that
// where curves cross the later one stays visible.
const char* const kChartCopyColour = "#1f5fbf";
const char* const kChartLatencyColour = "#c0392b";
const char* const kChartLatencyHugeColour = "#7d3c98";

void DrawScanCurves(SvgDocument& svg, const ScanChartLayout& c)
{
    const struct { const std::vector<ChartPoint>& line; const char* colour; const char* id; } curves[] = {
        {c.copyLine, kChartCopyColour, "copy-line"},
        {c.latencyLine, kChartLatencyColour, "latency-line"},
        {c.latencyHugeLine, kChartLatencyHugeColour, "latency-huge-line"},
    };
    for (const auto& curve : curves) {
        // Only the huge-page curve is left out when empty; the other two still write their
        // polyline and id. Comparing the colours as pointers works because the table holds this
        // very constant.
        if (curve.line.empty() && curve.colour == kChartLatencyHugeColour)
            continue;
        SvgPaint line;
        line.stroke = curve.colour;
        line.strokeWidth = 2;
        svg.Polyline(curve.line, line, curve.id);
        SvgPaint dot;
        dot.fill = curve.colour;
        for (const ChartPoint& p : curve.line)
            svg.Circle(p, 2.5, dot);
    }
}
