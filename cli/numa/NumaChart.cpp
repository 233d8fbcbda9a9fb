// Drawing the node-to-node heat maps.
#include "cli/numa/NumaChart.h"

#include <algorithm>

#include "cli/chart/HeatScale.h"
#include "cli/chart/SvgDocument.h"
#include "report/NumberText.h"

namespace {

void Map(SvgDocument& svg, const NumaMatrix& matrix, bool latency, double left, double top, double side)
{
    const size_t n = matrix.plan.nodes.size();
    double high = 0;
    for (const auto& row : matrix.cells)
        for (const NumaCell& cell : row)
            high = std::max(high, latency ? cell.latencyNs : cell.readMiBs);
    const std::string id = latency ? "latency" : "bandwidth";
    HeatScale(svg, id, left, top + side + 10, side, high, latency ? "ns" : "MiB/s");
    svg.Text({left + side / 2, top - 22}, latency ? "idle latency (ns)" : "read bandwidth (MiB/s, MiB = 2^20 B)", 12,
             SvgDocument::Anchor::Middle, "#000000");
    const double square = side / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
        const std::string label = std::to_string(matrix.plan.nodes[i]);
        svg.Text({left + (i + 0.5) * square, top - 6}, label, 10, SvgDocument::Anchor::Middle, "#000000");
        svg.Text({left - 6, top + (i + 0.5) * square + 4}, label, 10, SvgDocument::Anchor::End, "#000000");
    }
    for (size_t row = 0; row < n; ++row)
        for (size_t column = 0; column < n; ++column) {
            const NumaCell& cell = matrix.cells[row][column];
            const double figure = latency ? cell.latencyNs : cell.readMiBs;
            const bool bound = latency ? cell.latencyBound : cell.bandwidthBound;
            SvgPaint paint;
            paint.stroke = "#ffffff";
            const double t = high > 0 ? figure / high : 0;
            paint.fill = figure > 0 && bound ? HeatColour(t) : "#cccccc";  // grey: not of that node's memory
            svg.Rect(left + column * square, top + row * square, square, square, paint,
                     id + "-" + std::to_string(row) + "-" + std::to_string(column));
            if (figure > 0 && square >= 18)
                svg.Text({left + (column + 0.5) * square, top + (row + 0.5) * square + 4}, FixedText(figure, 0, "-"),
                         std::min(12.0, square / 4), SvgDocument::Anchor::Middle, t > 0.6 ? "#ffffff" : "#000000");
        }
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
