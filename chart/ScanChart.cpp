// The scan chart on a canvas: the page, the title and the parts.
#include "chart/ScanChartParts.h"

void DrawScanChart(ChartCanvas& canvas, const ScanChartLayout& c)
{
    WhitePage(canvas, c.width, c.height);
    for (size_t i = 0; i < c.titleLines.size(); ++i)
        canvas.Text({c.textLeft, 20 + 17 * static_cast<double>(i)}, c.titleLines[i], kScanChartTitleSize,
                    ChartCanvas::Anchor::Start, "#000000");
    // Later parts cover earlier ones: the curves come last.
    DrawScanLegend(canvas, c);
    DrawScanAxes(canvas, c);
    DrawScanLevels(canvas, c);
    DrawScanCurves(canvas, c);
}
