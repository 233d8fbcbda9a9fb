// The scan chart's two curves.
#include "chart/ScanChartParts.h"

// Draws each curve as a line with a dot on every point, so a curve of a single point still shows.
const char* const kChartCopyColour = "#1f5fbf";
const char* const kChartLatencyColour = "#c0392b";
const char* const kChartLatencyHugeColour = "#7d3c98";

void DrawScanCurves(ChartCanvas& canvas, const ScanChartLayout& c)
{
    const struct { const std::vector<ChartPoint>& line; const char* colour; const char* id; } curves[] = {
        {c.copyLine, kChartCopyColour, "copy-line"},
        {c.latencyLine, kChartLatencyColour, "latency-line"},
        {c.latencyHugeLine, kChartLatencyHugeColour, "latency-huge-line"},
    };
    for (const auto& curve : curves) {
        // Only the huge-page curve is skipped when empty; the other two still go to Polyline with
        // their ids. Comparing pointers suffices, as both sides come from the same constant.
        if (curve.line.empty() && curve.colour == kChartLatencyHugeColour)
            continue;
        ChartPaint line;
        line.stroke = curve.colour;
        line.strokeWidth = 2;
        canvas.Polyline(curve.line, line, curve.id);
        ChartPaint dot;
        dot.fill = curve.colour;
        for (const ChartPoint& p : curve.line)
            canvas.Circle(p, 2.5, dot);
    }
}
