// The bar chart's primitives as SVG elements.
#include "cli/chart/SvgChartTarget.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "chart/ChartPainter.h"
#include "cli/text/Cp1250.h"

const char* const kBarFillColour = "#00ff00";
const char* const kBarOutlineColour = "#000000";

void SvgChartTarget::SelectWhiteBrush()
{
    m_fill = "#ffffff";
}

bool SvgChartTarget::SelectGreenBrush()
{
    // As on the window: the chart's one green brush is made once.
    if (m_greenMade)
        return false;
    m_greenMade = true;
    m_fill = kBarFillColour;
    return true;
}

void SvgChartTarget::DrawRectangle(int left, int top, int right, int bottom)
{
    // In 64 bits: the geometry's coordinates may lie anywhere in the int range.
    const int64_t x0 = std::min<int64_t>(left, right);
    const int64_t y0 = std::min<int64_t>(top, bottom);
    const int64_t width = std::max<int64_t>(left, right) - x0;
    const int64_t height = std::max<int64_t>(top, bottom) - y0;
    if (width == 0 || height == 0 || (width == 1 && height == 1))
        return;
    const double x = static_cast<double>(x0);
    const double y = static_cast<double>(y0);
    const double w = static_cast<double>(width);
    const double h = static_cast<double>(height);
    if (width == 1 || height == 1) {
        SvgPaint line;
        line.fill = kBarOutlineColour;
        m_document.Rect(x, y, w, h, line);
        return;
    }
    // A one-pixel stroke centred half a pixel inside the box covers exactly its outer pixels.
    SvgPaint paint;
    paint.fill = m_fill;
    paint.stroke = kBarOutlineColour;
    paint.strokeWidth = 1;
    m_document.Rect(x + 0.5, y + 0.5, w - 1, h - 1, paint);
}

void SvgChartTarget::WriteText(int x, int y, const char* text)
{
    const std::string utf8 = Cp1250ToUtf8(text);
    if (utf8.empty())
        return;
    // Every Windows-1250 byte is one character.
    SvgPaint background;
    background.fill = "#ffffff";
    m_document.Rect(x, y, kCharacterWidth * static_cast<double>(std::strlen(text)),
                    kTextHeight, background);
    m_document.Text({static_cast<double>(x), static_cast<double>(y) + kTextAscent}, utf8,
                    kTextAscent, SvgDocument::Anchor::Start, "#000000");
}

std::string BarChartSvg(const std::vector<CResultEntry>& entries, int width, int height)
{
    SvgDocument document(width, height);
    SvgChartTarget target(document);
    char line[100] = {};
    PaintChart(target, width, height, entries.empty() ? nullptr : entries.data(),
               static_cast<int>(entries.size()), line);
    return document.Render();
}
