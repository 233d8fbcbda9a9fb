// The scan chart's markers: the levels measured and the sizes reported.
#include "cli/chart/ScanChartParts.h"

const char* const kChartMeasuredColour = "#1e8449";
const char* const kChartReportedColour = "#808080";

namespace {

// Each marker: a dashed line across the plot, its label at 'labelY' beside it.
void DrawMarkers(SvgDocument& svg, const ScanChartLayout& c, const std::vector<ChartMarker>& markers,
                 const char* colour, const char* dash, double labelY)
{
    SvgPaint line;
    line.stroke = colour;
    line.strokeWidth = 1.5;
    line.dash = dash;
    for (const ChartMarker& marker : markers) {
        svg.Line({marker.x, c.top}, {marker.x, c.bottom}, line);
        svg.Text({marker.labelLeft ? marker.x - kScanChartMarkerGap : marker.x + kScanChartMarkerGap,
                  labelY},
                 marker.label, kScanChartFontSize,
                 marker.labelLeft ? SvgDocument::Anchor::End : SvgDocument::Anchor::Start, colour);
    }
}

}  // namespace

void DrawScanLevels(SvgDocument& svg, const ScanChartLayout& c)
{
    DrawMarkers(svg, c, c.measured, kChartMeasuredColour, "4 3", c.top + 12);
    DrawMarkers(svg, c, c.reported, kChartReportedColour, "1 3", c.top + 26);
}
