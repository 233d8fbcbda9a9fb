// Drawing the core-to-core heat maps.
#include "cli/c2c/C2cChart.h"

#include <algorithm>

#include "cli/chart/HeatScale.h"
#include "cli/chart/SvgDocument.h"
#include "report/NumberText.h"

namespace {

void Map(SvgDocument& svg, const CoreToCoreMatrix& matrix, bool cas, double left, double top, double side,
         const std::string& title)
{
    const size_t n = matrix.processors.size();
    // The colour runs from 0 ns to the slowest pair, so that nearly equal pairs look alike.
    double high = 0;
    for (const auto& row : matrix.cells)
        for (const CoreToCoreLatency& cell : row)
            if (cell.measured)
                high = std::max(high, cas ? cell.casNs.median : cell.storeNs.median);
    HeatScale(svg, cas ? "cas" : "store", left, top + side + 10, side, high, "ns");
    const double square = side / static_cast<double>(n);
    svg.Text({left + side / 2, top - 22}, title, 12, SvgDocument::Anchor::Middle, "#000000");
    for (size_t i = 0; i < n; ++i) {
        const std::string label = std::to_string(matrix.processors[i]);
        svg.Text({left + (i + 0.5) * square, top - 6}, label, 10, SvgDocument::Anchor::Middle, "#000000");
        svg.Text({left - 6, top + (i + 0.5) * square + 4}, label, 10, SvgDocument::Anchor::End, "#000000");
    }
    for (size_t from = 0; from < n; ++from)
        for (size_t to = 0; to < n; ++to) {
            const CoreToCoreLatency& cell = matrix.cells[from][to];
            SvgPaint paint;
            paint.stroke = "#ffffff";
            std::string text;
            double t = 0;
            if (cell.measured) {
                const double ns = cas ? cell.casNs.median : cell.storeNs.median;
                t = high > 0 ? ns / high : 0;
                paint.fill = HeatColour(t);
                text = FixedText(ns, 0, "-");
            } else {
                paint.fill = "#cccccc";
            }
            svg.Rect(left + to * square, top + from * square, square, square, paint,
                     std::string(cas ? "cas-" : "store-") + std::to_string(from) + "-" + std::to_string(to));
            if (!text.empty() && square >= 18)
                svg.Text({left + (to + 0.5) * square, top + (from + 0.5) * square + 4}, text,
                         std::min(12.0, square / 3), SvgDocument::Anchor::Middle, t > 0.6 ? "#ffffff" : "#000000");
        }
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
