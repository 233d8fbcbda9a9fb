// The core-to-core matrix as the heat maps' figures.
#include "cli/c2c/C2cChart.h"

#include "chart/HeatMap.h"
#include "cli/chart/SvgDocument.h"

namespace {

// Draws one core-to-core matrix as two heat maps in a single SVG: C2cChartSvg calls Panel twice on
// the same matrix, for the lock cmpxchg medians and then for the store/load ones, so both maps
// share their labels and cell order.
HeatMapPanel Panel(const CoreToCoreMatrix& matrix, bool cas, const std::string& title)
{
    HeatMapPanel panel{cas ? "cas" : "store", title, "ns", {}, 1.0 / 3};
    HeatMapFigures& map = panel.figures;
    for (int processor : matrix.processors)
        map.labels.push_back(std::to_string(processor));
    for (const auto& row : matrix.cells) {
        // The row is opened before its cells are pushed into back(), so rows stay in the order of
        // the labels.
        map.figures.emplace_back();
        for (const CoreToCoreLatency& cell : row)  // 0, grey: the diagonal and pairs not measured
            map.figures.back().push_back(cell.measured ? (cas ? cell.casNs.median : cell.storeNs.median) : 0);
    }
    return panel;
}

}  // namespace

std::string C2cChartSvg(const CoreToCoreMatrix& matrix, int width, int height)
{
    HeatMapPair pair;
    pair.title = "core to core: one-way latency (ns), row = from, column = to";
    pair.caption = "colour: from 0 ns (light) to the top of each map's key (dark); grey: the diagonal";
    pair.margin = 40;
    pair.left = Panel(matrix, true, "lock cmpxchg");
    pair.right = Panel(matrix, false, "store/load");
    SvgDocument svg(width, height);
    DrawHeatMapPair(svg, pair, width, height);
    return svg.Render();
}
