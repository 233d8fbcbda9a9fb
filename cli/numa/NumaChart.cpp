// Drawing the node-to-node heat maps.
#include "cli/numa/NumaChart.h"

#include <algorithm>
#include <cstdio>

#include "cli/chart/SvgDocument.h"
#include "report/NumberText.h"

namespace {

// Light yellow to dark red, 't' from 0 to 1.
std::string Heat(double t)
{
    t = std::min(1.0, std::max(0.0, t));
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", static_cast<int>(255 - 100 * t),
                  static_cast<int>(240 - 200 * t), static_cast<int>(180 - 150 * t));
    return colour;
}

void Scale(SvgDocument& svg, const std::string& id, double left, double top, double side, double high,
           const std::string& unit)
{
    const int kSteps = 20;
    const double step = side / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        SvgPaint paint;
        paint.fill = Heat((i + 0.5) / kSteps);
        svg.Rect(left + i * step, top, step, 10, paint, i == 0 ? id + "-scale" : std::string());
    }
    for (int i = 0; i <= 2; ++i)
        svg.Text({left + side * i / 2.0, top + 24}, FixedText(high * i / 2.0, 0, "-") + " " + unit, 10,
                 i == 0 ? SvgDocument::Anchor::Start : i == 1 ? SvgDocument::Anchor::Middle : SvgDocument::Anchor::End,
                 "#000000");
}

void Map(SvgDocument& svg, const NumaMatrix& matrix, bool latency, double left, double top, double side)
{
    const size_t n = matrix.plan.nodes.size();
    double high = 0;
    for (const auto& row : matrix.cells)
        for (const NumaCell& cell : row)
            high = std::max(high, latency ? cell.latencyNs : cell.readMiBs);
    const std::string id = latency ? "latency" : "bandwidth";
    Scale(svg, id, left, top + side + 10, side, high, latency ? "ns" : "MiB/s");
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
            paint.fill = figure > 0 && bound ? Heat(t) : "#cccccc";  // grey: not of that node's memory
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
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, width, height, background);
    const double top = 60, margin = 50;
    const double side = std::max(20.0, std::min((width - 3 * margin) / 2.0, height - top - 80.0));
    svg.Text({width / 2.0, 16}, "NUMA nodes: row = the processors' node, column = the memory's node", 12,
             SvgDocument::Anchor::Middle, "#000000");
    if (!matrix.cells.empty()) {
        Map(svg, matrix, true, margin, top, side);
        Map(svg, matrix, false, 2 * margin + side, top, side);
    }
    svg.Text({margin, top + side + 60}, "colour: from 0 (light) to each map's highest figure (dark); grey: memory not bound",
             11, SvgDocument::Anchor::Start, "#555555");
    return svg.Render();
}
