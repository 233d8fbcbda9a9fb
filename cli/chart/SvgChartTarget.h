// The bar chart's drawing primitives as SVG: the window's chart, painted by the same painter,
// written to a file.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartTarget.h"
#include "cli/chart/SvgDocument.h"
#include "engine/program/ResultTable.h"

// Draws as GDI does on the window: a rectangle covers the pixels from (left, top) to just
// before (right, bottom), corners in either order, with a one-pixel black outline and the
// selected brush inside; one pixel wide or high it is only the outline's line, and with no
// width or height (or a single pixel) nothing. Texts are Windows-1250 and written as UTF-8
// with their top-left corner at (x, y), in a font close to the window's system font, each on
// a white box as GDI paints a text's opaque background (so that a later label covers an
// earlier one, as on the window); the box's width is estimated, the SVG's font not being the
// window's.
class SvgChartTarget final : public ChartTarget
{
public:
    explicit SvgChartTarget(SvgDocument& document) : m_document(document) {}

    void SelectWhiteBrush() override;
    bool SelectGreenBrush() override;
    void DrawRectangle(int left, int top, int right, int bottom) override;
    void WriteText(int x, int y, const char* text) override;

    static constexpr int kTextHeight = 16;     // the system font's cell height on the window
    static constexpr int kTextAscent = 13;     // from its top to its baseline
    static constexpr double kCharacterWidth = 8.5;  // a digit of the SVG's font, and a little more

private:
    SvgDocument& m_document;
    std::string m_fill = "#ffffff";  // a fresh device context's brush is the white one
    bool m_greenMade = false;
};

// The window's bar chart of 'entries' on a client area of width × height pixels, as an SVG
// document painted by the window's own painter.
std::string BarChartSvg(const std::vector<CResultEntry>& entries, int width, int height);

// Colours of the chart, as the window paints them.
extern const char* const kBarFillColour;     // RGB(0, 255, 0)
extern const char* const kBarOutlineColour;  // black
