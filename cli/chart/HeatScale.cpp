// The heat maps' colours and key.
#include "cli/chart/HeatScale.h"

#include <algorithm>
#include <cstdio>

#include "report/NumberText.h"

// Draws square heat maps into an SVG document: the page, the squares and the colour key.
// HeatMapsPage paints the background and works out the side that fits, HeatMap finds the highest
// figure, and HeatScale draws the key up to that figure. Squares and key both take their fill from
// HeatColour, so a square's share of the highest figure can be read off the key.
std::string HeatColour(double t)
{
    t = std::min(1.0, std::max(0.0, t));
    // All three channels fall as t rises: t = 0 gives 255, 240, 180 (#fff0b4) and t = 1 gives 155,
    // 40, 30 (#9b281e).
    const int r = static_cast<int>(255 - 100 * t);
    const int g = static_cast<int>(240 - 200 * t);
    const int b = static_cast<int>(180 - 150 * t);
    // Room for '#', six hex digits and the terminator; the clamp above keeps each channel to two
    // digits.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", r, g, b);
    return colour;
}

double HeatMapsPage(SvgDocument& svg, int width, int height, double margin, const std::string& title)
{
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, width, height, background);
    svg.Text({width / 2.0, 16}, title, 12, SvgDocument::Anchor::Middle, "#000000");
    // Three margins and two maps share the width, and 80 pixels stay free below the maps. A page
    // of 800 by 500 with a margin of 50 allows (800 - 150) / 2 = 325 across and 500 - 60 - 80 =
    // 360 down, so the side is 325. The floor of 20 keeps the side positive on a tiny page.
    return std::max(20.0, std::min((width - 3 * margin) / 2.0, height - kHeatMapsTop - 80.0));
}

void HeatScale(SvgDocument& svg, const std::string& id, double left, double top, double side, double high,
               const std::string& unit)
{
    const int kSteps = 20;
    const double step = side / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        SvgPaint paint;
        // Each step has the colour of its middle: t = 0.025 for the first of the 20, 0.975 for the
        // last.
        paint.fill = HeatColour((i + 0.5) / kSteps);
        svg.Rect(left + i * step, top, step, 10, paint, i == 0 ? id + "-scale" : std::string());
    }
    for (int i = 0; i <= 2; ++i)
        svg.Text({left + side * i / 2.0, top + 24}, FixedText(high * i / 2.0, 0, "-") + " " + unit, 10,
                 i == 0 ? SvgDocument::Anchor::Start : i == 1 ? SvgDocument::Anchor::Middle : SvgDocument::Anchor::End,
                 "#000000");
}

void HeatMap(SvgDocument& svg, const std::string& id, const std::string& title, const std::string& unit,
             const HeatMapFigures& map, double left, double top, double side, double fontShare)
{
    const size_t n = map.labels.size();
    auto shown = [&](size_t row, size_t column) {
        return map.figures[row][column] > 0 && (map.shown.empty() || map.shown[row][column]);
    };
    // The colour runs from 0 to the highest figure, so that nearly equal figures look alike.
    double high = 0;
    // Figures that are not shown count towards the highest too. It stays 0 if none is above 0,
    // which the division for 't' below has to allow for.
    for (const auto& row : map.figures)
        for (double figure : row)
            high = std::max(high, figure);
    HeatScale(svg, id, left, top + side + 10, side, high, unit);
    svg.Text({left + side / 2, top - 22}, title, 12, SvgDocument::Anchor::Middle, "#000000");
    // Without labels the title and key are still drawn, but the side cannot be divided into
    // squares.
    if (n == 0)
        return;
    const double square = side / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
        svg.Text({left + (i + 0.5) * square, top - 6}, map.labels[i], 10, SvgDocument::Anchor::Middle, "#000000");
        svg.Text({left - 6, top + (i + 0.5) * square + 4}, map.labels[i], 10, SvgDocument::Anchor::End, "#000000");
    }
    for (size_t row = 0; row < n; ++row)
        for (size_t column = 0; column < n; ++column) {
            const double figure = map.figures[row][column];
            const double t = high > 0 ? figure / high : 0;
            SvgPaint paint;
            paint.stroke = "#ffffff";
            paint.fill = shown(row, column) ? HeatColour(t) : "#cccccc";
            svg.Rect(left + column * square, top + row * square, square, square, paint,
                     id + "-" + std::to_string(row) + "-" + std::to_string(column));
            if (figure > 0 && square >= 18)
                svg.Text({left + (column + 0.5) * square, top + (row + 0.5) * square + 4}, FixedText(figure, 0, "-"),
                         std::min(12.0, square * fontShare), SvgDocument::Anchor::Middle,
                         t > 0.6 ? "#ffffff" : "#000000");
        }
}
