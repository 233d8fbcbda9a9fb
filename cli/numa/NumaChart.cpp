// Drawing the node-to-node heat maps.
#include "cli/numa/NumaChart.h"

#include "cli/chart/HeatScale.h"
#include "cli/chart/SvgDocument.h"

namespace {

void Map(SvgDocument& svg, const NumaMatrix& matrix, bool latency, double left, double top, double side)
{
    HeatMapFigures map;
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
    HeatMap(svg, latency ? "latency" : "bandwidth",
            latency ? "idle latency (ns)" : "read bandwidth (MiB/s, MiB = 2^20 B)", latency ? "ns" : "MiB/s", map,
            left, top, side, 0.25);
}

}  // namespace

std::string NumaChartSvg(const NumaMatrix& matrix, int width, int height)
{
    SvgDocument svg(width, height);
    const double top = kHeatMapsTop, margin = 50;
    const double side =
        HeatMapsPage(svg, width, height, margin, "NUMA nodes: row = the processors' node, column = the memory's node");
    if (!matrix.cells.empty()) {
        Map(svg, matrix, true, margin, top, side);
        Map(svg, matrix, false, 2 * margin + side, top, side);
    }
    svg.Text({margin, top + side + 60}, "colour: from 0 (light) to each map's highest figure (dark); grey: memory not bound",
             11, SvgDocument::Anchor::Start, "#555555");
    return svg.Render();
}
