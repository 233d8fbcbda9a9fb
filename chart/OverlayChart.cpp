// The overlay chart: the scan chart's axes under one curve pair per report, or bars in groups.
#include "chart/OverlayChart.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"
#include "chart/ScanChartParts.h"

namespace {

using Anchor = ChartCanvas::Anchor;

// Draws several reports in one chart, either as curve pairs over the scan chart's axes or as
// panels of grouped bars, as the data's 'scan' flag decides. Both ways lay out the legend first,
// because its height decides where the plot begins, and paint it last. A series' index ties the
// parts together: it gives the colour of curve, bar and swatch, and the ids, which count from 1.
// The widths of legend entries and bar names are estimated from one fixed character width.
const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
const double kFont = kScanChartFontSize;
const double kLowestPanel = 60;  // the least height of a panel's bars

const double kCharacterWidth = kScanChartCharacterShare * kFont;
// The swatch's 18 pixels and 6 more before the words.
const double kSwatchRoom = 24;
const double kEntryGap = 12;
const double kEdge = 8;

// The entry that counts the reports left out carries kNoSeries: it gets no swatch, and its words
// start at the box's edge, as the layout reserved no swatch room for it.
void DrawLegend(ChartCanvas& canvas, const std::vector<OverlayLegendEntry>& legend)
{
    for (const OverlayLegendEntry& entry : legend) {
        if (entry.series != kNoSeries) {
            ChartPaint swatch;
            swatch.fill = OverlayColour(entry.series);
            canvas.Rect(entry.box.left, entry.box.top + 5, 18, 5, swatch, "legend-" + std::to_string(entry.series + 1));
        }
        const double x = entry.series != kNoSeries ? entry.box.left + kSwatchRoom : entry.box.left;
        canvas.Text({x, entry.box.top + 11}, entry.words, kFont, Anchor::Start, "#000000");
    }
}

// Where the legend's rows start: with the plot's left edge, or near the canvas's on a narrow one.
double LegendLeft(double plotLeft, int width)
{
    return width < 400 ? kEdge : plotLeft;
}

// At most a quarter of the canvas's height of legend rows.
int LegendRows(int height)
{
    // A height of 400 gives 100 pixels to share out, cut down to whole rows; a very low canvas
    // still gets one row.
    return std::max(1, static_cast<int>(height / 4.0 / kOverlayLegendRow));
}

// Entries are placed row by row, so the last one's box is the lowest. An empty legend has no last
// box, and the caller's own position is used instead.
double Below(const std::vector<OverlayLegendEntry>& legend, double otherwise)
{
    return legend.empty() ? otherwise : legend.back().box.bottom + 12;
}

void DrawScans(ChartCanvas& canvas, const OverlayData& data, int width, int height)
{
    // The points are pooled only to lay out axes that suit all reports; the curves below are drawn
    // from each series' own points.
    ScanChartData all;
    for (const OverlaySeries& s : data.series)
        all.points.insert(all.points.end(), s.points.begin(), s.points.end());
    // Appended series start over at their own first size, so the pool is sorted to rise in size as
    // one scan would.
    std::sort(all.points.begin(), all.points.end(),
              [](const ScanChartPoint& x, const ScanChartPoint& y) { return x.sizeKB < y.sizeKB; });
    const double left = LegendLeft(64, width);
    const std::vector<OverlayLegendEntry> legend =
        LayOutOverlayLegend(data, left, width - kEdge, 50, LegendRows(height));
    // Without a legend the plot is laid out from 60; with one, from 22 pixels below its last box.
    ScanChartLayout c = LayOutScanChartBelow(all, width, height, Below(legend, 50) + 10);
    WhitePage(canvas, width, height);
    canvas.Text({left, 20}, ScanChartFitted(data.title, width - kEdge - left), kFont + 2, Anchor::Start, "#000000");
    canvas.Text({left, 42},
                ScanChartFitted("solid: copy (MB/s, left); dashed: latency (ns, right)", width - kEdge - left), kFont,
                Anchor::Start, "#000000");
    DrawScanAxes(canvas, c);
    for (size_t i = 0; i < data.series.size(); ++i) {
        std::vector<ChartPoint> copy, latency;
        // Each figure is tested by itself: a size without a latency still counts in the copy
        // curve, while the dashed line joins its neighbours across the gap.
        for (const ScanChartPoint& p : data.series[i].points) {
            if (std::isfinite(p.copyMBs))
                copy.push_back({c.X(p.sizeKB), c.YCopy(p.copyMBs)});
            if (std::isfinite(p.latencyNs) && p.latencyNs > 0)
                latency.push_back({c.X(p.sizeKB), c.YLatency(p.latencyNs)});
        }
        ChartPaint line;
        line.stroke = OverlayColour(i);
        line.strokeWidth = 2;
        canvas.Polyline(copy, line, "series-" + std::to_string(i + 1));
        // The same paint with a dash added, so that a report's two curves share their colour; the
        // id belongs to the copy curve alone.
        line.dash = "5 3";
        canvas.Polyline(latency, line);
    }
    DrawLegend(canvas, legend);
}

// One panel of bars between 'top' and 'bottom', its names below; 'number' from 1 names its
// plot, and the first panel's first bars carry the series' ids.
void DrawBarPanel(ChartCanvas& canvas, const OverlayPanel& panel, double left, double right, double top,
                  double bottom, size_t number)
{
    // Starting from 0 keeps negative figures from setting the axis's top.
    double highest = 0;
    for (const std::vector<double>& bars : panel.bars)
        for (double v : bars)
            if (std::isfinite(v))
                highest = std::max(highest, v);
    const LinearAxis axis = LinearAxisTo(highest, TicksFitting(bottom - top));
    // 0 lies on 'bottom' and the axis's top on 'top': in a panel from 100 to 300, half the axis's
    // top is drawn at 200.
    auto Y = [&](double v) { return bottom - (bottom - top) * v / axis.top; };

    const ChartPaint grid = Stroked("#e6e6e6");
    const ChartPaint frame = Stroked("#000000");
    for (int i = 0; i <= axis.steps; ++i) {
        const double v = axis.Tick(i);
        canvas.Line({left, Y(v)}, {right, Y(v)}, grid);
        canvas.Line({left - 4, Y(v)}, {left, Y(v)}, frame);
        canvas.Text({left - 6, Y(v) + 4}, AxisTickText(v, axis.step), kFont, Anchor::End, "#000000");
    }
    canvas.Rect(left, top, right - left, bottom - top, frame, number == 1 ? "plot" : "plot-" + std::to_string(number));
    canvas.Text({14, (top + bottom) / 2}, panel.unit, kFont, Anchor::Middle, "#000000", true);

    // A panel without names or bars counts as one group and one series, so that neither division
    // below is by 0.
    const size_t groups = std::max<size_t>(1, panel.barNames.size());
    const double slot = (right - left) / static_cast<double>(groups);
    // Bars fill 80 per cent of a slot and leave a tenth free on either side: with a slot of 100
    // and four series each bar is 20 wide, and the third starts 10 + 40 = 50 into the slot.
    const double barWidth = slot * 0.8 / static_cast<double>(std::max<size_t>(1, panel.bars.size()));
    // A name is left out where it would run into the one before or off the chart: many
    // measurements, thin slots.
    double freeFrom = 0;
    for (size_t g = 0; g < panel.barNames.size(); ++g) {
        const double centre = left + slot * (static_cast<double>(g) + 0.5);
        const double half = kCharacterWidth / 2 * static_cast<double>(panel.barNames[g].size());
        // Names may reach past the plot to the canvas's edges: to 0 on the left, and on the right
        // into the 16 pixels DrawBars leaves there. 'freeFrom' moves only when a name is drawn, so
        // one left out does not block the next.
        if (centre - half < freeFrom || centre + half > right + 16)
            continue;
        canvas.Text({centre, bottom + 16}, panel.barNames[g], kFont, Anchor::Middle, "#000000");
        freeFrom = centre + half + 6;
    }
    for (size_t i = 0; i < panel.bars.size(); ++i) {
        ChartPaint paint;
        paint.fill = OverlayColour(i);
        // Figures beyond the last name have no slot and are passed over; a series with fewer
        // figures than names leaves its last slots empty.
        for (size_t g = 0; g < panel.bars[i].size() && g < panel.barNames.size(); ++g) {
            const double v = panel.bars[i][g];
            // A skipped figure takes its id with it: a series whose first figure in the first
            // panel is missing or 0 has no bar named after it.
            if (!std::isfinite(v) || v <= 0)
                continue;
            const double x = left + slot * static_cast<double>(g) + slot * 0.1 + barWidth * static_cast<double>(i);
            canvas.Rect(x, Y(v), barWidth, bottom - Y(v), paint,
                        g == 0 && number == 1 ? "series-" + std::to_string(i + 1) : std::string());
        }
    }
}

void DrawBars(ChartCanvas& canvas, const OverlayData& data, int width, int height)
{
    const std::vector<OverlayLegendEntry> legend =
        LayOutOverlayLegend(data, LegendLeft(72, width), width - kEdge, 30, LegendRows(height));
    const double left = 72, right = width - 16.0, top = std::max(52.0, Below(legend, 52));

    OverlayPanel first;
    first.unit = data.unit;
    first.barNames = data.barNames;
    for (const OverlaySeries& s : data.series)
        first.bars.push_back(s.bars);
    // The panels share the height below the legend, each with room for its names beneath and
    // at least kLowestPanel for its bars; those that do not fit are counted, not drawn.
    const size_t room = std::max<size_t>(1, static_cast<size_t>((height - top) / (kLowestPanel + 52)));
    // Holds pointers to the local 'first' and into 'data', both of which outlive the drawing loop.
    // 'first' is in from the start, so the series' own bars are drawn however little room there
    // is.
    std::vector<const OverlayPanel*> panels = {&first};
    for (size_t p = 0; p < data.panels.size() && panels.size() < room; ++p)
        panels.push_back(&data.panels[p]);
    const double band = (height - top) / static_cast<double>(panels.size());

    WhitePage(canvas, width, height);
    canvas.Text({LegendLeft(left, width), 20}, ScanChartFitted(data.title, width - kEdge - LegendLeft(left, width)),
                kFont + 2, Anchor::Start, "#000000");
    const size_t leftOut = 1 + data.panels.size() - panels.size();
    if (leftOut > 0)
        canvas.Text({LegendLeft(left, width), height - 6.0},
                    ScanChartFitted(std::to_string(leftOut) + (leftOut == 1 ? " figure" : " figures") +
                                        " not drawn: no room for more panels in this height",
                                    width - kEdge - LegendLeft(left, width)),
                    kFont, Anchor::Start, "#000000");
    for (size_t p = 0; p < panels.size(); ++p) {
        const double panelTop = top + band * static_cast<double>(p) + (p ? 12 : 0);
        // With four bands of 137 from 52 on, the first panel runs from 52 to 149 and the second
        // from 201 to 286. The lower limit of 20 pixels keeps a panel from turning upside down in
        // a very thin band.
        const double panelBottom = std::max(panelTop + 20, top + band * static_cast<double>(p + 1) - 40);
        DrawBarPanel(canvas, *panels[p], left, right, panelTop, panelBottom, p + 1);
    }
    DrawLegend(canvas, legend);
}

}  // namespace

// Tries the largest number of reports first and drops one at a time until the entries fit into
// 'mostRows'. Each try flows from scratch, because the closing words change with the count: if
// seven of ten fit, the last entry reads "and 3 more" and has to fit as well.
std::vector<OverlayLegendEntry> LayOutOverlayLegend(const OverlayData& data, double left, double right, double top,
                                                    int mostRows)
{
    const size_t n = data.series.size();
    const auto flow = [&](size_t shown) {
        std::vector<OverlayLegendEntry> legend;
        double x = left, y = top;
        int rows = 1;
        const auto place = [&](size_t series, const std::string& words, double swatch) {
            const std::string fitted = ScanChartFitted(words, right - left - swatch);
            const double width = swatch + kCharacterWidth * static_cast<double>(fitted.size());
            // An entry that opens a row stays there however wide it is; wrapping it would only
            // leave an empty row above.
            if (x > left && x + width > right) {
                x = left;
                y += kOverlayLegendRow;
                ++rows;
            }
            // The box ends one pixel short of the row's height, so boxes in successive rows do not
            // touch.
            legend.push_back({series, fitted, {x, y, x + width, y + kOverlayLegendRow - 1}});
            x += width + kEntryGap;
        };
        for (size_t i = 0; i < shown; ++i)
            place(i, data.series[i].label, kSwatchRoom);
        if (shown < n)
            place(kNoSeries, "and " + std::to_string(n - shown) + " more", 0);
        return rows <= mostRows ? legend : std::vector<OverlayLegendEntry>();
    };
    // As many reports as the rows hold, the rest counted in the last entry.
    // No row holds more entries than swatches side by side.
    const size_t most = static_cast<size_t>(mostRows) * static_cast<size_t>((right - left) / kSwatchRoom + 1);
    for (size_t shown = std::min(n, most);; --shown) {
        // Empty means too many rows, or nothing to place. The check for 0 ends the loop before the
        // unsigned count could wrap round, and the legend returned then may be empty.
        std::vector<OverlayLegendEntry> legend = flow(shown);
        if (!legend.empty() || shown == 0)
            return legend;
    }
}

const char* OverlayColour(size_t index)
{
    // Any index is valid, as the colours repeat: with ten of them, index 10 looks like index 0.
    return kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
}

void DrawOverlayChart(ChartCanvas& canvas, const OverlayData& data, int width, int height)
{
    if (data.scan)
        DrawScans(canvas, data, width, height);
    else
        DrawBars(canvas, data, width, height);
}
