// The scan chart on a canvas: the page, the title and the parts.
#include "chart/ScanChartParts.h"

void DrawScanChart(ChartCanvas& canvas, const ScanChartLayout& c)
{
    ChartPaint background;
    background.fill = "#ffffff";
    canvas.Rect(0, 0, c.width, c.height, background);
    canvas.Text({c.left, 20}, c.title, kScanChartFontSize + 2, ChartCanvas::Anchor::Start, "#000000");
    // Later parts cover earlier ones: the curves come last.
    DrawScanLegend(canvas, c);
    DrawScanAxes(canvas, c);
    DrawScanLevels(canvas, c);
    DrawScanCurves(canvas, c);
}
