// The spread chart's axis, box, dots and names in SVG.
#include "cli/report/SpreadChart.h"

#include "cli/chart/SvgDocument.h"

namespace {

// Draws a finished layout as SVG. Horizontal positions of ticks, median, quartiles and whisker
// ends come ready from the layout; what is worked out here is the box's height and where each name
// goes. Calls run from background to names, because SVG paints later elements over earlier ones.
const double kFont = 11;
const char* const kSpreadDotColour = "#1f5fbf";
const char* const kSpreadOutlierColour = "#c0392b";

}  // namespace

std::string SpreadChartSvg(const SpreadChartLayout& c)
{
    using Anchor = SvgDocument::Anchor;
    SvgDocument svg(c.width, c.height);
    SvgPaint background;
    background.fill = "#ffffff";
    svg.Rect(0, 0, c.width, c.height, background);
    svg.Text({c.left, 15}, c.title, kFont + 1, Anchor::Start, "#000000");

    SvgPaint grid;
    grid.stroke = "#e6e6e6";
    for (const ChartTick& tick : c.ticks) {
        svg.Line({tick.position, c.top}, {tick.position, c.bottom}, grid);
        svg.Text({tick.position, c.bottom + 15}, tick.label, kFont, Anchor::Middle, "#000000");
    }
    SvgPaint frame;
    frame.stroke = "#000000";
    svg.Rect(c.left, c.top, c.right - c.left, c.bottom - c.top, frame, "plot");
    SvgPaint median;
    median.stroke = "#000000";
    median.dash = "4 3";
    svg.Line({c.medianX, c.top}, {c.medianX, c.bottom}, median);

    // The box over the band's middle, the whiskers to its ends.
    const double middle = (c.top + c.bottom) / 2, half = (c.bottom - c.top) * 0.35;
    SvgPaint box;
    box.fill = "#f0f0f0";
    box.stroke = "#555555";
    // The box takes 70% of the band's height, centred: with top 30 and bottom 130, middle is 80
    // and half is 35, so it spans 45 to 115.
    svg.Rect(c.q1X, middle - half, c.q3X - c.q1X, 2 * half, box, "box");
    SvgPaint whisker;
    whisker.stroke = "#555555";
    svg.Line({c.lowX, middle}, {c.q1X, middle}, whisker);
    svg.Line({c.q3X, middle}, {c.highX, middle}, whisker);

    SvgPaint dot, outlier;
    dot.fill = kSpreadDotColour;
    outlier.fill = kSpreadOutlierColour;
    for (const SpreadChartDot& d : c.dots)
        svg.Circle(d.centre, d.outlier ? 3 : 1.8, d.outlier ? outlier : dot);
    // A name beside its dot, towards the middle, so that it stays inside the chart.
    for (const SpreadChartName& name : c.names) {
        // With left 50 and right 650 the divide is 350: a dot at 600 gets text ending at 595, one
        // at 100 gets text starting at 105. A dot exactly on the divide counts as left.
        const bool onTheRight = name.at.x > (c.left + c.right) / 2;
        svg.Text({name.at.x + (onTheRight ? -5 : 5), name.at.y}, name.text, kFont - 1,
                 onTheRight ? Anchor::End : Anchor::Start, kSpreadOutlierColour);
    }
    return svg.Render();
}
