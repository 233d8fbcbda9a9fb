// The scan chart's legend.
#include "chart/ScanChartParts.h"

void DrawScanLegend(ChartCanvas& canvas, const ScanChartLayout& c)
{
    struct Entry { const char* colour; const char* dash; const char* words; const char* id; };
    const Entry legend[] = {
        {kChartCopyColour, "", "copy (MB/s, left)", "legend-copy"},
        {kChartLatencyColour, "", "latency (ns, right)", "legend-latency"},
        {kChartMeasuredColour, "4 3", "level measured", ""},
        {kChartReportedColour, "1 3", "size reported", ""},
        {kChartLatencyHugeColour, "", "huge pages (ns, right)", "legend-latency-huge"},
    };
    // The huge-page entry only where there is a huge-page curve.
    const int entries = c.latencyHugeLine.empty() ? 4 : 5;
    const double slot = (c.width - c.left) / entries;
    for (int i = 0; i < entries; ++i) {
        const double x = c.left + i * slot;
        ChartPaint swatch;
        if (legend[i].dash[0] == '\0') {
            swatch.fill = legend[i].colour;
            canvas.Rect(x, 36, 18, 5, swatch, legend[i].id);
        } else {
            swatch.stroke = legend[i].colour;
            swatch.strokeWidth = 2;
            swatch.dash = legend[i].dash;
            canvas.Line({x, 38.5}, {x + 18, 38.5}, swatch);
        }
        canvas.Text({x + 23, 42}, legend[i].words, kScanChartFontSize, ChartCanvas::Anchor::Start,
                 "#000000");
    }
}
