// The readable bar chart: rows of labelled bars over a value axis with few, round ticks.
#include "chart/ReadableBarChart.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"
#include "chart/ChartCanvas.h"
#include "engine/checks/CheckText.h"

namespace {

// Draws one row per bar, its name and value as text with the bar beneath, over a linear value axis
// that starts at 0. The largest drawable value sets the axis, and ticks and bars then share one
// value-to-pixel mapping, so the axis must be settled before anything is placed. A value that
// cannot be drawn keeps its row and reads "no figure".
const double kMargin = 10;
const double kAxisHeight = 36;      // tick labels and the unit under the bars
const double kFontSize = 12;
const double kCharWidth = 7.2;      // an estimate for the font, a little generous
const char* const kBarColour = "#3a7d44";
const char* const kTextColour = "#000000";
const char* const kGridColour = "#c8c8c8";

bool Drawable(double value)
{
    return std::isfinite(value) && value > 0;
}

// Whole characters of the UTF-8 'text' that fit 'room' pixels, "..." at the end when cut.
std::string Fitted(const std::string& text, double room)
{
    // Holding the byte offset of each character lets the cut fall between characters, never inside
    // a multi-byte one. With room for 10 characters, a 12-character text is cut at starts[7]:
    // seven characters plus the three dots.
    std::vector<size_t> starts;  // every byte but a continuation byte starts a character
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    const size_t fits = static_cast<size_t>(std::max(0.0, room / kCharWidth));
    if (starts.size() <= fits)
        return text;
    // Three places would hold the dots alone, so nothing is shown; four give one character and the
    // dots.
    if (fits <= 3)
        return "";
    return text.substr(0, starts[fits - 3]) + "...";
}

}  // namespace

double AxisStep(double top)
{
    return LinearAxisTo(top).step;
}

void DrawReadableBarChart(ChartCanvas& document, const std::vector<ReadableBar>& bars,
                          const std::string& unit, int width, int height)
{
    WhitePage(document, width, height);

    // Stays 0 when no value is drawable; an infinite value let in here would ruin the scale.
    double top = 0;
    for (const ReadableBar& bar : bars)
        if (Drawable(bar.value))
            top = std::max(top, bar.value);
    const double left = kMargin;
    const double right = width - kMargin - kCharWidth * 4;  // room for the last tick's label
    const double plotWidth = std::max(1.0, right - left);
    const LinearAxis axis = LinearAxisAcross(top, plotWidth, kCharWidth);
    const double axisY = height - kAxisHeight;
    // Counting at least one row avoids a division by zero when there are no bars.
    const double rows = static_cast<double>(std::max<size_t>(bars.size(), 1));
    const double rowHeight = std::max(0.0, (axisY - kMargin) / rows);
    const auto xOf = [&](double value) { return left + plotWidth * value / axis.top; };

    const ChartPaint grid = Stroked(kGridColour);
    for (int i = 0; i <= axis.steps; ++i) {
        const double value = axis.Tick(i);
        const double x = xOf(value);
        document.Line({x, kMargin}, {x, axisY + 4}, grid, "tick-" + std::to_string(i));
        // The first label starts at its tick, since centring it would push half of it into the
        // left margin.
        document.Text({x, axisY + 4 + kFontSize}, AxisTickText(value, axis.step),
                      kFontSize,
                      i == 0 ? ChartCanvas::Anchor::Start : ChartCanvas::Anchor::Middle,
                      kTextColour);
    }
    document.Text({left + plotWidth / 2, static_cast<double>(height) - 4}, unit, kFontSize,
                  ChartCanvas::Anchor::Middle, kTextColour);

    ChartPaint fill;
    fill.fill = kBarColour;
    for (size_t i = 0; i < bars.size(); ++i) {
        const ReadableBar& bar = bars[i];
        const double rowTop = kMargin + rowHeight * static_cast<double>(i);
        const std::string value = Drawable(bar.value) ? SignificantText(bar.value, 4) + " " + unit
                                                      : std::string("no figure");
        document.Text({left, rowTop + kFontSize}, Fitted(bar.label + ": " + value,
                                                         width - 2 * kMargin),
                      kFontSize, ChartCanvas::Anchor::Start, kTextColour);
        const double barTop = rowTop + kFontSize + 3;
        // The text takes 15 pixels and 3 stay free below, so a 40-pixel row gets a 22-pixel bar;
        // at 18 or less only the text is drawn.
        const double barHeight = std::max(0.0, rowHeight - kFontSize - 6);
        if (Drawable(bar.value) && barHeight > 0)
            document.Rect(left, barTop, xOf(bar.value) - left, barHeight, fill,
                          "bar-" + std::to_string(i + 1));
    }
}
