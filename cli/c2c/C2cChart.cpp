// Drawing the core-to-core heat maps.
#include "cli/c2c/C2cChart.h"

#include <algorithm>
#include <cstdio>

#include "cli/chart/SvgDocument.h"
#include "report/NumberText.h"

namespace {

// Light yellow to dark red, 't' from 0 to 1.
std::string Heat(double t)
{
    t = std::min(1.0, std::max(0.0, t));
    const int r = static_cast<int>(255 - 100 * t);
    const int g = static_cast<int>(240 - 200 * t);
    const int b = static_cast<int>(180 - 150 * t);
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", r, g, b);
    return colour;
}

// The colours' key under a map: the run from 0 ns to 'high' in steps, with its ends and
// middle in ns.
void Scale(SvgDocument& svg, bool cas, double left, double top, double side, double high)
{
    const int kSteps = 20;
    const double step = side / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        SvgPaint paint;
        paint.fill = Heat((i + 0.5) / kSteps);
        svg.Rect(left + i * step, top, step, 10, paint,
                 i == 0 ? std::string(cas ? "cas-scale" : "store-scale") : std::string());
    }
    for (int i = 0; i <= 2; ++i)
        svg.Text({left + side * i / 2.0, top + 24}, FixedText(high * i / 2.0, 0, "-") + " ns", 10,
                 i == 0 ? SvgDocument::Anchor::Start : i == 1 ? SvgDocument::Anchor::Middle : SvgDocument::Anchor::End,
                 "#000000");
}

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
    Scale(svg, cas, left, top + side + 10, side, high);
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
                paint.fill = Heat(t);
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
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, width, height, background);
    const double top = 60, margin = 40;
    const double side = std::max(20.0, std::min((width - 3 * margin) / 2.0, height - top - 80.0));
    svg.Text({width / 2.0, 16}, "core to core: one-way latency (ns), row = from, column = to", 12,
             SvgDocument::Anchor::Middle, "#000000");
    Map(svg, matrix, true, margin, top, side, "lock cmpxchg");
    Map(svg, matrix, false, 2 * margin + side, top, side, "store/load");
    svg.Text({margin, top + side + 60}, "colour: from 0 ns (light) to each map's slowest pair (dark); grey: the diagonal",
             11, SvgDocument::Anchor::Start, "#555555");
    return svg.Render();
}
