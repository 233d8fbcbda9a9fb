// The heat maps' colours and key.
#include "cli/chart/HeatScale.h"

#include <algorithm>
#include <cstdio>

#include "report/NumberText.h"

std::string HeatColour(double t)
{
    t = std::min(1.0, std::max(0.0, t));
    const int r = static_cast<int>(255 - 100 * t);
    const int g = static_cast<int>(240 - 200 * t);
    const int b = static_cast<int>(180 - 150 * t);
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
    return std::max(20.0, std::min((width - 3 * margin) / 2.0, height - kHeatMapsTop - 80.0));
}

void HeatScale(SvgDocument& svg, const std::string& id, double left, double top, double side, double high,
               const std::string& unit)
{
    const int kSteps = 20;
    const double step = side / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        SvgPaint paint;
        paint.fill = HeatColour((i + 0.5) / kSteps);
        svg.Rect(left + i * step, top, step, 10, paint, i == 0 ? id + "-scale" : std::string());
    }
    for (int i = 0; i <= 2; ++i)
        svg.Text({left + side * i / 2.0, top + 24}, FixedText(high * i / 2.0, 0, "-") + " " + unit, 10,
                 i == 0 ? SvgDocument::Anchor::Start : i == 1 ? SvgDocument::Anchor::Middle : SvgDocument::Anchor::End,
                 "#000000");
}
