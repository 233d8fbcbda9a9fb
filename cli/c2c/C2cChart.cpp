// Drawing the core-to-core heat maps.
#include "cli/c2c/C2cChart.h"


#include "cli/chart/HeatScale.h"
#include "cli/chart/SvgDocument.h"

namespace {

void Map(SvgDocument& svg, const CoreToCoreMatrix& matrix, bool cas, double left, double top, double side,
         const std::string& title)
{
    HeatMapFigures map;
    for (int processor : matrix.processors)
        map.labels.push_back(std::to_string(processor));
    for (const auto& row : matrix.cells) {
        map.figures.emplace_back();
        for (const CoreToCoreLatency& cell : row)  // 0, grey: the diagonal and pairs not measured
            map.figures.back().push_back(cell.measured ? (cas ? cell.casNs.median : cell.storeNs.median) : 0);
    }
    HeatMap(svg, cas ? "cas" : "store", title, "ns", map, left, top, side, 1.0 / 3);
}

}  // namespace

std::string C2cChartSvg(const CoreToCoreMatrix& matrix, int width, int height)
{
    SvgDocument svg(width, height);
    const double top = kHeatMapsTop, margin = 40;
    const double side =
        HeatMapsPage(svg, width, height, margin, "core to core: one-way latency (ns), row = from, column = to");
    Map(svg, matrix, true, margin, top, side, "lock cmpxchg");
    Map(svg, matrix, false, 2 * margin + side, top, side, "store/load");
    svg.Text({margin, top + side + 60}, "colour: from 0 ns (light) to each map's slowest pair (dark); grey: the diagonal",
             11, SvgDocument::Anchor::Start, "#555555");
    return svg.Render();
}
