// The scan chart's grid, frame and three axes.
#include "chart/ScanChartParts.h"

namespace {

// Paints the plot's grid and its three scales from ticks the layout has already placed, so no
// value is converted to a pixel here. Drawing runs from the grid to the frame, then to the tick
// marks with their labels, and ends with the axis names; later strokes cover earlier ones, which
// keeps the pale grid under the black frame.
const char* const kGridColour = "#e6e6e6";

}  // namespace

void DrawScanAxes(ChartCanvas& canvas, const ScanChartLayout& c)
{
    using Anchor = ChartCanvas::Anchor;
    const double font = kScanChartFontSize;
    const ChartPaint grid = Stroked(kGridColour);
    for (const ChartTick& tick : c.sizeTicks)
        canvas.Line({tick.position, c.top}, {tick.position, c.bottom}, grid);
    // Horizontal grid lines follow the bandwidth ticks alone; the latency ticks, spaced
    // logarithmically, would add a second set at other heights.
    for (const ChartTick& tick : c.copyTicks)
        canvas.Line({c.left, tick.position}, {c.right, tick.position}, grid);

    const ChartPaint frame = Stroked("#000000");
    canvas.Rect(c.left, c.top, c.right - c.left, c.bottom - c.top, frame, "plot");

    for (const ChartTick& tick : c.sizeTicks) {
        canvas.Line({tick.position, c.bottom}, {tick.position, c.bottom + 4}, frame);
        if (!tick.label.empty())
            canvas.Text({tick.position, c.bottom + 16}, tick.label, font, Anchor::Middle, "#000000");
    }
    for (const ChartTick& tick : c.copyTicks) {
        canvas.Line({c.left - 4, tick.position}, {c.left, tick.position}, frame);
        canvas.Text({c.left - 6, tick.position + 4}, tick.label, font, Anchor::End, "#000000");
    }
    for (const ChartTick& tick : c.latencyTicks) {
        // Ticks without a label are half as long, so the labelled ones stand out.
        canvas.Line({c.right, tick.position}, {c.right + (tick.label.empty() ? 2 : 4), tick.position}, frame);
        if (!tick.label.empty())
            canvas.Text({c.right + 6, tick.position + 4}, tick.label, font, Anchor::Start, "#000000");
    }
    canvas.Text({(c.left + c.right) / 2, c.bottom + 34}, "block size (logarithmic)", font,
                Anchor::Middle, "#000000");
    canvas.Text({14, (c.top + c.bottom) / 2}, c.curveName + " (MB/s)", font, Anchor::Middle,
                kChartCopyColour, true);
    canvas.Text({c.width - 8.0, (c.top + c.bottom) / 2}, "latency (ns, logarithmic)", font,
                Anchor::Middle, kChartLatencyColour, true);
}
