// The heat maps: their colours, their keys and the page of two.
#include "chart/HeatMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/AxisNumber.h"
#include "engine/ShortestNumber.h"

// Draws a page of two square heat maps side by side, each with a colour scale beneath it.
// DrawHeatMapPair first has HeatMapsPage paint the white page and work out the maps' side, then
// calls HeatMap for each panel. HeatMap rounds its highest figure to an axis top through HeatKey,
// and that top governs both the cells and the strip HeatScale draws. Cells and strip take their
// fill from HeatColour, so a colour reads the same in both. Each map has its own scale, so colours
// do not compare between the two.
std::string HeatColour(double t)
{
    // The order of arguments matters: a NaN fails the comparison in std::max and becomes 0.
    t = std::min(1.0, std::max(0.0, t));
    // From pale yellow #fff0b4 at 0 to dark red #9b281e at 1. Each part stays within 30 to 255, so
    // two hex digits suffice and the text fills the buffer exactly.
    const int r = static_cast<int>(255 - 100 * t);
    const int g = static_cast<int>(240 - 200 * t);
    const int b = static_cast<int>(180 - 150 * t);
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", r, g, b);
    return colour;
}

double HeatMapsPage(ChartCanvas& canvas, int width, int height, double margin, const std::string& title)
{
    WhitePage(canvas, width, height);
    canvas.Text({width / 2.0, 16}, title, 12, ChartCanvas::Anchor::Middle, "#000000");
    // The width holds two maps and three margins: 1000 pixels with margins of 80 give 380. The 80
    // taken from the height leaves room for scale and caption, and a tiny canvas still gets 20.
    return std::max(20.0, std::min((width - 3 * margin) / 2.0, height - kHeatMapsTop - 80.0));
}

void HeatScale(ChartCanvas& canvas, const std::string& id, double left, double top, double side, double high,
               const std::string& unit)
{
    const int kSteps = 20;
    const double step = side / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        ChartPaint paint;
        // Each step shows the colour of its middle, from 0.025 to 0.975.
        paint.fill = HeatColour((i + 0.5) / kSteps);
        canvas.Rect(left + i * step, top, step, 10, paint, i == 0 ? id + "-scale" : std::string());
    }
    // 'high' is the top of HeatKey's axis, so each tick falls on the run.
    const LinearAxis key = HeatKey(high, side);
    for (int i = 0; i <= key.steps; ++i)
        canvas.Text({left + side * key.Tick(i) / key.top, top + 24}, AxisTickText(key.Tick(i), key.step), 10,
                    i == 0 ? ChartCanvas::Anchor::Start : i == key.steps ? ChartCanvas::Anchor::End
                                                                      : ChartCanvas::Anchor::Middle,
                    "#000000");
    canvas.Text({left + side, top + 38}, unit, 10, ChartCanvas::Anchor::End, "#000000");
}

LinearAxis HeatKey(double highest, double side)
{
    // HeatMap and HeatScale must pass the same side, or the ticks could disagree with the colours.
    return LinearAxisAcross(highest, side, 6.2);
}

void HeatMap(ChartCanvas& canvas, const std::string& id, const std::string& title, const std::string& unit,
             const HeatMapFigures& map, double left, double top, double side, double fontShare)
{
    const size_t n = map.labels.size();
    auto shown = [&](size_t row, size_t column) {
        // A NaN fails the first test and so turns grey. An empty mask shows every positive figure.
        return map.figures[row][column] > 0 && (map.shown.empty() || map.shown[row][column]);
    };
    // The colour runs from 0 to the highest figure, so that nearly equal figures look alike.
    double highest = 0;
    for (const auto& row : map.figures)
        for (double figure : row)
            highest = std::max(highest, figure);
    const double high = HeatKey(highest, side).top;
    // Drawn before the check for no labels, so an empty map still has its scale and title.
    HeatScale(canvas, id, left, top + side + 10, side, high, unit);
    canvas.Text({left + side / 2, top - 22}, title, 12, ChartCanvas::Anchor::Middle, "#000000");
    if (n == 0)
        return;
    const double square = side / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
        canvas.Text({left + (i + 0.5) * square, top - 6}, map.labels[i], 10, ChartCanvas::Anchor::Middle, "#000000");
        canvas.Text({left - 6, top + (i + 0.5) * square + 4}, map.labels[i], 10, ChartCanvas::Anchor::End, "#000000");
    }
    for (size_t row = 0; row < n; ++row)
        for (size_t column = 0; column < n; ++column) {
            const double figure = map.figures[row][column];
            const double t = high > 0 ? figure / high : 0;
            ChartPaint paint;
            paint.stroke = "#ffffff";
            paint.fill = shown(row, column) ? HeatColour(t) : "#cccccc";
            canvas.Rect(left + column * square, top + row * square, square, square, paint,
                        id + "-" + std::to_string(row) + "-" + std::to_string(column));
            // Tests the figure and not shown(), so a cell greyed by the mask still carries its
            // number.
            if (figure > 0 && square >= 18)
                canvas.Text({left + (column + 0.5) * square, top + (row + 0.5) * square + 4},
                            std::isfinite(figure) ? FixedOrShortestText(figure, 0) : "-",
                            std::min(12.0, square * fontShare), ChartCanvas::Anchor::Middle,
                            t > 0.6 ? "#ffffff" : "#000000");
        }
}

void DrawHeatMapPair(ChartCanvas& canvas, const HeatMapPair& pair, int width, int height)
{
    const double top = kHeatMapsTop, margin = pair.margin;
    const double side = HeatMapsPage(canvas, width, height, margin, pair.title);
    // Without maps the page holds only its title and caption.
    if (pair.maps) {
        const HeatMapPanel* panels[] = {&pair.left, &pair.right};
        for (int i = 0; i < 2; ++i)
            HeatMap(canvas, panels[i]->id, panels[i]->title, panels[i]->unit, panels[i]->figures,
                    margin + i * (margin + side), top, side, panels[i]->fontShare);
    }
    canvas.Text({margin, top + side + 60}, pair.caption, 11, ChartCanvas::Anchor::Start, "#555555");
}
