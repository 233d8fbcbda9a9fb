// The overlay chart into an SVG document.
#include "cli/chart/OverlayChart.h"

#include "cli/chart/SvgDocument.h"

std::string OverlayChartSvg(const OverlayData& data, int width, int height)
{
    SvgDocument svg(width, height);
    DrawOverlayChart(svg, data, width, height);
    return svg.Render();
}
