// The bandwidth chart: panels by kind, bars by place and width, one scale.
#include "chart/BandwidthChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/AxisNumber.h"

namespace {

// One colour per table width (32 to 512 bits), then grey for a kernel of no width.
const char* const kWidthColours[] = {"#9ecae1", "#4292c6", "#2ca25f", "#d95f0e", "#756bb1", "#636363"};

// The constants from here on are pixel measures shared by layout and drawing. A panel's cell
// spends kPanelTitle above its plot, kPlaceLabels beneath it and kPanelGap on the space to its
// neighbours.
const double kEdge = 8;
const double kTitleSize = 13;
const double kFont = 10;
// Text is never measured, only estimated: 6.2 pixels a character, so "128-bit" counts as 43.4.
const double kCharacterWidth = 0.62 * kFont;
const double kLegendRow = 15;
const double kSwatchRoom = 16;
const double kPanelGap = 10;
const double kPanelTitle = 14;   // above a panel's plot
const double kPlaceLabels = 14;  // beneath it

bool Digits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double TextWidth(const std::string& text)
{
    return kCharacterWidth * static_cast<double>(text.size());
}

// 'text' cut short with "." to at most 'room' pixels.
std::string Fitted(const std::string& text, double room)
{
    // Room can be negative on a narrow canvas, and converting a negative double to size_t is
    // undefined, hence the floor at 0. With 40 pixels, 6 characters fit and "copy-nt" becomes
    // "copy-.".
    const size_t most = static_cast<size_t>(std::max(0.0, room / kCharacterWidth));
    if (text.size() <= most)
        return text;
    // With room for one character at most, the result is empty; this also keeps most - 1 from
    // wrapping at 0.
    return most <= 1 ? std::string() : text.substr(0, most - 1) + ".";
}

// Numbers compare by value, so "64" precedes "128", which plain text order would reverse. Anything
// that is no number, such as the empty width, comes after all numbers.
bool ByWidth(const std::string& a, const std::string& b)
{
    if (Digits(a) && Digits(b))
        return std::strtoull(a.c_str(), nullptr, 10) < std::strtoull(b.c_str(), nullptr, 10);
    return Digits(a) != Digits(b) ? Digits(a) : a < b;
}

// The columns of a grid of 'n' panels on width × height pixels: panels about half again as
// wide as high, and few cells left empty.
size_t GridColumns(size_t n, double width, double height)
{
    size_t best = 1;
    double bestScore = 0;
    for (size_t columns = 1; columns <= n; ++columns) {
        // Division rounded up: 5 panels in 3 columns take 2 rows.
        const size_t rows = (n + columns - 1) / columns;
        const double aspect = (width / static_cast<double>(columns)) / std::max(1.0, height / static_cast<double>(rows));
        // The logarithm makes twice too wide cost as much as twice too narrow (0.69), and each
        // empty cell adds 0.3. For 5 panels on 800 × 400, 3 columns score 0.12 + 0.3 and win over
        // 2 columns at 0.69 + 0.3. The floor of 1e-3 keeps the logarithm defined when no width is
        // left.
        const double score = std::fabs(std::log(std::max(1e-3, aspect) / 1.5)) +
                             0.3 * static_cast<double>(columns * rows - n);
        // The first pass sets the score to beat; on a tie the smaller number of columns stays.
        if (columns == 1 || score < bestScore) {
            best = columns;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

// Only the last dash can split a name, and only when nothing but digits follows it. "copy-nt",
// "read-" and "-128" therefore stay whole, with an empty width.
KernelNameParts KindOfKernel(const std::string& kernel)
{
    const size_t dash = kernel.rfind('-');
    if (dash == std::string::npos || dash == 0 || !Digits(kernel.substr(dash + 1)))
        return {kernel, ""};
    return {kernel.substr(0, dash), kernel.substr(dash + 1)};
}

const char* BandwidthWidthColour(const std::string& width)
{
    // Each table width keeps its colour whichever widths a chart holds; any other is grey.
    const char* const widths[] = {"32", "64", "128", "256", "512"};
    for (size_t i = 0; i < sizeof widths / sizeof widths[0]; ++i)
        if (width == widths[i])
            return kWidthColours[i];
    // The grey must stay last in kWidthColours, and the colours before it in the order of the
    // widths above.
    return kWidthColours[sizeof kWidthColours / sizeof kWidthColours[0] - 1];
}

double BandwidthChartLayout::Y(const BandwidthPanel& panel, double mibs) const
{
    // Zero lies on the plot's bottom and axis.top on its top. With a plot from 40 to 140 and a top
    // of 200, 50 MiB/s gives 115. Values off the scale are not clamped here, so callers limit them
    // first.
    return panel.plot.bottom - (panel.plot.bottom - panel.plot.top) * mibs / axis.top;
}

// Works from the top down, since each part needs the one before: names are split and widths
// sorted, the legend fixes where the grid starts, the grid and scale are settled together, then
// panels and bars are placed. In the result, legend[i] belongs to widths[i] and bars[p] to
// panels[p].
BandwidthChartLayout LayOutBandwidthChart(const BandwidthChartData& data, int width, int height)
{
    BandwidthChartLayout c;
    c.width = width;
    c.height = height;
    c.title = "bandwidth by kernel (kernel bytes, MiB/s)";
    // The long title needs about 330 pixels, so canvases up to 346 wide get the short one.
    if (0.62 * kTitleSize * static_cast<double>(c.title.size()) > width - 2 * kEdge)
        c.title = "kernel MiB/s";
    c.groups = data.groups;

    std::vector<std::string> kinds;
    // Runs parallel to data.kernels, so a kernel's index finds its parts here too.
    std::vector<KernelNameParts> kernelKinds;
    for (const std::string& kernel : data.kernels) {
        const KernelNameParts kind = KindOfKernel(kernel);
        kernelKinds.push_back(kind);
        if (std::find(kinds.begin(), kinds.end(), kind.kind) == kinds.end())
            kinds.push_back(kind.kind);
        if (std::find(c.widths.begin(), c.widths.end(), kind.width) == c.widths.end())
            c.widths.push_back(kind.width);
    }
    // Must come before the legend and the bars, which both refer to widths by position.
    std::sort(c.widths.begin(), c.widths.end(), ByWidth);

    // The legend: the widths in rows under the title.
    const double right = width - kEdge;
    double x = kEdge, y = 28;
    for (const std::string& w : c.widths) {
        const std::string words = Fitted(w.empty() ? "kernel" : w + "-bit", right - kEdge - kSwatchRoom);
        const double entry = kSwatchRoom + TextWidth(words);
        // The first entry of a row never wraps, or a wide one would leave an empty row; Fitted has
        // already cut it to one row's room.
        if (x > kEdge && x + entry > right) {
            x = kEdge;
            y += kLegendRow;
        }
        c.legend.push_back({words, {x, y, x + entry, y + kLegendRow - 1}});
        x += entry + 12;
    }

    double highest = 0;
    for (const auto& group : data.mibs)
        for (double mibs : group)
            if (std::isfinite(mibs))
                highest = std::max(highest, mibs);

    // The grid: about as many columns as make the panels as wide as they are high.
    const double gridTop = (c.legend.empty() ? 28 : c.legend.back().box.bottom) + 10;
    const double gridBottom = height - kEdge;
    // At least one panel is assumed, as no kinds would give 0 rows and a division by zero below.
    const size_t n = std::max<size_t>(1, kinds.size());
    // The scale's figures take the left margin; their width is known once the panels' height is.
    double labelRoom = 0;
    size_t columns = 1, rows = 1;
    // The grid depends on the left margin, the margin on the scale's figures, and the scale on the
    // plot height the grid gives. The first pass assumes no margin for figures, the second repeats
    // the work with the room the first found.
    for (int pass = 0; pass < 2; ++pass) {
        const double gridLeft = kEdge + labelRoom;
        columns = GridColumns(n, right - gridLeft, gridBottom - gridTop);
        rows = (n + columns - 1) / columns;
        const double cellHeight = (gridBottom - gridTop) / static_cast<double>(rows);
        const double plotHeight = std::max(1.0, cellHeight - kPanelGap - kPanelTitle - kPlaceLabels);
        c.axis = LinearAxisTo(highest, TicksFitting(plotHeight));
        size_t widest = 0;
        for (int i = 0; i <= c.axis.steps; ++i)
            widest = std::max(widest, AxisTickText(c.axis.Tick(i), c.axis.step).size());
        labelRoom = kCharacterWidth * static_cast<double>(widest) + 6;
    }
    const double gridLeft = kEdge + labelRoom;
    const double cellWidth = (right - gridLeft) / static_cast<double>(columns);
    const double cellHeight = (gridBottom - gridTop) / static_cast<double>(rows);

    const size_t groupCount = std::max<size_t>(1, data.groups.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        BandwidthPanel panel;
        panel.kind = kinds[k];
        // Panels fill the grid row by row: with 3 columns, panel 4 stands in column 1 of row 1,
        // counting from 0.
        const double left = gridLeft + cellWidth * static_cast<double>(k % columns);
        const double top = gridTop + cellHeight * static_cast<double>(k / columns);
        panel.cell = {left, top, left + cellWidth - kPanelGap, top + cellHeight - kPanelGap};
        panel.plot = {panel.cell.left, panel.cell.top + kPanelTitle, panel.cell.right,
                      std::max(panel.cell.top + kPanelTitle + 1, panel.cell.bottom - kPlaceLabels)};
        panel.labelled = k % columns == 0;

        // The kind's widths side by side in each place's slot, ascending.
        std::vector<size_t> ofKind;
        for (size_t i = 0; i < data.kernels.size(); ++i)
            if (kernelKinds[i].kind == panel.kind)
                ofKind.push_back(i);
        std::sort(ofKind.begin(), ofKind.end(),
                  [&](size_t a, size_t b) { return ByWidth(kernelKinds[a].width, kernelKinds[b].width); });
        const double slot = (panel.plot.right - panel.plot.left) / static_cast<double>(groupCount);
        // Bars share the middle 80% of a slot. A slot of 100 pixels with 4 widths has bars 20
        // wide, from 10 to 90.
        const double bar = slot * 0.8 / static_cast<double>(std::max<size_t>(1, ofKind.size()));
        std::vector<BandwidthBar> bars;
        for (size_t g = 0; g < data.groups.size(); ++g)
            for (size_t i = 0; i < ofKind.size(); ++i) {
                const size_t kernel = ofKind[i];
                // A missing row or a row too short counts as not measured.
                const double mibs = g < data.mibs.size() && kernel < data.mibs[g].size() ? data.mibs[g][kernel] : NAN;
                // The bar is skipped but its place stays open, because x0 depends on i and not on
                // the bars drawn so far.
                if (!std::isfinite(mibs))
                    continue;
                // The search always succeeds, since c.widths was gathered from these same names.
                const size_t w = static_cast<size_t>(
                    std::find(c.widths.begin(), c.widths.end(), kernelKinds[kernel].width) - c.widths.begin());
                const double x0 = panel.plot.left + slot * (static_cast<double>(g) + 0.1) + bar * static_cast<double>(i);
                const double barTop = c.Y(panel, std::min(std::max(mibs, 0.0), c.axis.top));
                bars.push_back({g, kernel, w, {x0, barTop, x0 + bar, panel.plot.bottom}});
            }
        c.panels.push_back(panel);
        // Added even when empty, to keep bars in step with panels.
        c.bars.push_back(bars);
    }
    return c;
}

// Lays the chart out afresh, then paints back to front: page, title and legend, then for each
// panel its grid lines, axes, bars and place names. Later shapes cover earlier ones, so bars hide
// the grid lines behind them.
void DrawBandwidthChart(ChartCanvas& canvas, const BandwidthChartData& data, int width, int height)
{
    using Anchor = ChartCanvas::Anchor;
    const BandwidthChartLayout c = LayOutBandwidthChart(data, width, height);
    WhitePage(canvas, width, height);
    canvas.Text({width / 2.0, 18}, c.title, kTitleSize, Anchor::Middle, "#000000");
    for (size_t i = 0; i < c.legend.size(); ++i) {
        const BandwidthLegendEntry& entry = c.legend[i];
        canvas.Rect(entry.box.left, entry.box.top + 2, 10, 10, {BandwidthWidthColour(c.widths[i]), "none", 1, ""});
        canvas.Text({entry.box.left + kSwatchRoom, entry.box.top + 11}, entry.words, kFont, Anchor::Start, "#000000");
    }
    const ChartPaint axis{"none", "#000000", 1, ""};
    const ChartPaint grid{"none", "#e6e6e6", 1, ""};
    for (size_t p = 0; p < c.panels.size(); ++p) {
        const BandwidthPanel& panel = c.panels[p];
        const ChartBox& plot = panel.plot;
        canvas.Text({(plot.left + plot.right) / 2, panel.cell.top + 10}, Fitted(panel.kind, plot.right - plot.left),
                    kFont, Anchor::Middle, "#000000");
        for (int i = 0; i <= c.axis.steps; ++i) {
            const double y = c.Y(panel, c.axis.Tick(i));
            canvas.Line({plot.left, y}, {plot.right, y}, grid);
            // A plot too low for two labels carries only its top's.
            const bool roomy = plot.bottom - plot.top >= 2 * kFont + 4;
            if (panel.labelled && (roomy || i == c.axis.steps))
                canvas.Text({plot.left - 4, y + 3}, AxisTickText(c.axis.Tick(i), c.axis.step), kFont, Anchor::End,
                            "#000000");
        }
        canvas.Line({plot.left, plot.top}, {plot.left, plot.bottom}, axis, "panel-" + panel.kind);
        canvas.Line({plot.left, plot.bottom}, {plot.right, plot.bottom}, axis);
        for (const BandwidthBar& bar : c.bars[p])
            canvas.Rect(bar.box.left, bar.box.top, bar.box.right - bar.box.left, bar.box.bottom - bar.box.top,
                        {BandwidthWidthColour(c.widths[bar.width]), "none", 1, ""},
                        "bar-" + std::to_string(bar.group) + "-" + std::to_string(bar.kernel));
        // The same slot width as in the layout, so a name centred at g + 0.5 stands under the
        // middle of its group's bars.
        const double slot = (plot.right - plot.left) / static_cast<double>(std::max<size_t>(1, c.groups.size()));
        for (size_t g = 0; g < c.groups.size(); ++g)
            canvas.Text({plot.left + slot * (static_cast<double>(g) + 0.5), plot.bottom + 11},
                        Fitted(c.groups[g], slot), kFont - 1, Anchor::Middle, "#000000");
    }
}
