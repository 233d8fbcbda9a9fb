// The scan chart's markers: the levels measured and the sizes reported.
#include "chart/ScanChartParts.h"

const char* const kChartMeasuredColour = "#1e8449";
const char* const kChartReportedColour = "#808080";

namespace {

// Each marker: a dashed line across the plot, its label at 'labelY' beside it.
void DrawMarkers(ChartCanvas& canvas, const ScanChartLayout& c, const std::vector<ChartMarker>& markers,
                 const char* colour, const char* dash, double labelY)
{
    ChartPaint line;
    line.stroke = colour;
    line.strokeWidth = 1.5;
    line.dash = dash;
    for (const ChartMarker& marker : markers) {
        canvas.Line({marker.x, c.top}, {marker.x, c.bottom}, line);
        canvas.Text({marker.labelLeft ? marker.x - kScanChartMarkerGap : marker.x + kScanChartMarkerGap,
                     labelY},
                    marker.label, kScanChartFontSize,
                    marker.labelLeft ? ChartCanvas::Anchor::End : ChartCanvas::Anchor::Start, colour);
    }
}

}  // namespace

void DrawScanLevels(ChartCanvas& canvas, const ScanChartLayout& c)
{
    DrawMarkers(canvas, c, c.measured, kChartMeasuredColour, "4 3", c.top + 12);
    DrawMarkers(canvas, c, c.reported, kChartReportedColour, "1 3", c.top + 26);
}
