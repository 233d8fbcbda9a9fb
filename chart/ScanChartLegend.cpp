// The scan chart's legend, where the layout placed it.
#include "chart/ScanChartParts.h"

namespace {

// Draws each legend entry in the box the layout gave it, a swatch and then its words. The entry's
// kind alone picks the look, with the same colours and dashes as the curves and level markers.
struct LegendLook
{
    const char* colour;
    const char* dash;  // "" for a filled swatch
    const char* id;
};

LegendLook LookOf(ScanLegendKind kind)
{
    switch (kind) {
    case ScanLegendKind::Bandwidth: return {kChartCopyColour, "", "legend-copy"};
    case ScanLegendKind::Latency: return {kChartLatencyColour, "", "legend-latency"};
    case ScanLegendKind::Measured: return {kChartMeasuredColour, "4 3", ""};
    case ScanLegendKind::Reported: return {kChartReportedColour, "1 3", ""};
    // Handled after the switch, so that the function returns a value on every path.
    case ScanLegendKind::LatencyHuge: break;
    }
    return {kChartLatencyHugeColour, "", "legend-latency-huge"};
}

}  // namespace

void DrawScanLegend(ChartCanvas& canvas, const ScanChartLayout& c)
{
    for (const ScanLegendEntry& entry : c.legend) {
        const LegendLook look = LookOf(entry.kind);
        const double x = entry.box.left, y = entry.box.top + 5;
        ChartPaint swatch;
        if (look.dash[0] == '\0') {
            swatch.fill = look.colour;
            canvas.Rect(x, y, 18, 5, swatch, look.id);
        } else {
            swatch.stroke = look.colour;
            swatch.strokeWidth = 2;
            swatch.dash = look.dash;
            // Half of the 5-pixel swatch height down, so dashed and filled swatches share a centre
            // line.
            canvas.Line({x, y + 2.5}, {x + 18, y + 2.5}, swatch);
        }
        // The 23 pixels equal the swatch room the layout counted when it sized the box.
        canvas.Text({x + 23, y + 6}, entry.words, kScanChartFontSize, ChartCanvas::Anchor::Start, "#000000");
    }
}
