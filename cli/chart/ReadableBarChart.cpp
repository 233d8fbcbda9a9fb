// The readable bar chart into an SVG document.
#include "cli/chart/ReadableBarChart.h"

#include "cli/chart/SvgDocument.h"
#include "cli/text/Utf8.h"

// Mends the labels in a copy, the caller's bars being const, has DrawReadableBarChart draw that
// copy into an SvgDocument and returns the rendered text.
std::string ReadableBarChartSvg(const std::vector<ReadableBar>& bars, const std::string& unit,
                                int width, int height)
{
    std::vector<ReadableBar> mended = bars;
    for (ReadableBar& bar : mended)
        bar.label = ValidUtf8(bar.label);
    SvgDocument svg(width, height);
    DrawReadableBarChart(svg, mended, unit, width, height);
    return svg.Render();
}
