// The node-to-node matrices as the heat maps' figures.
#include "cli/numa/NumaChart.h"

#include "chart/HeatMap.h"
#include "cli/chart/SvgDocument.h"

namespace {

// Turns one matrix into two heat maps side by side, latency left and read bandwidth right, and
// renders them as an SVG document. Both maps walk the same cells; a flag picks the figure, its
// unit and its own bound mark, so a pair of nodes can be grey in one map and coloured in the
// other. The labels come from the plan's nodes, whose order must be that of the cells' rows and
// columns.
HeatMapPanel Panel(const NumaMatrix& matrix, bool latency)
{
    HeatMapPanel panel{latency ? "latency" : "bandwidth",
                       latency ? "idle latency (ns)" : "read bandwidth (MiB/s, MiB = 2^20 B)",
                       latency ? "ns" : "MiB/s", {}, 0.25};
    HeatMapFigures& map = panel.figures;
    for (int node : matrix.plan.nodes)
        map.labels.push_back(std::to_string(node));
    for (const auto& row : matrix.cells) {
        map.figures.emplace_back();
        map.shown.emplace_back();
        for (const NumaCell& cell : row) {
            map.figures.back().push_back(latency ? cell.latencyNs : cell.readMiBs);
            // grey: not of that node's memory
            map.shown.back().push_back(latency ? cell.latencyBound : cell.bandwidthBound);
        }
    }
    return panel;
}

}  // namespace

std::string NumaChartSvg(const NumaMatrix& matrix, int width, int height)
{
    HeatMapPair pair;
    pair.title = "NUMA nodes: row = the processors' node, column = the memory's node";
    pair.caption = "colour: from 0 (light) to the top of each map's key (dark); grey: memory not bound";
    pair.margin = 50;
    // Labels alone make no map: with no cells the flag stays off.
    pair.maps = !matrix.cells.empty();
    pair.left = Panel(matrix, true);
    pair.right = Panel(matrix, false);
    SvgDocument svg(width, height);
    DrawHeatMapPair(svg, pair, width, height);
    return svg.Render();
}
