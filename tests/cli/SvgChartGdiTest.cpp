// The SVG chart against what GDI actually draws: the window's painter paints each chart case
// through the window's GDI target into a memory bitmap, and every pixel must be what the SVG's
// rectangles give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "chart/ChartPainter.h"
#include "cli/chart/SvgChartTarget.h"
#include "platform/Gdi.h"
#include "tests/cli/ChartCases.h"
#include "ui/GdiChartTarget.h"

namespace {

// The GDI target without the texts: a font's glyphs are no rectangles.
class RectanglesOnly final : public ChartTarget
{
public:
    explicit RectanglesOnly(ChartTarget& target) : m_target(target) {}
    void SelectWhiteBrush() override { m_target.SelectWhiteBrush(); }
    bool SelectGreenBrush() override { return m_target.SelectGreenBrush(); }
    void DrawRectangle(int left, int top, int right, int bottom) override
    {
        m_target.DrawRectangle(left, top, right, bottom);
    }
    void WriteText(int, int, const char*) override {}

private:
    ChartTarget& m_target;
};

// The boxes drawn in order onto a width × height picture, 0xRRGGBB per pixel.
std::vector<uint32_t> Rasterise(const std::vector<PixelBox>& boxes, int width, int height)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    for (const PixelBox& box : boxes) {
        for (int64_t y = std::max<int64_t>(box.top, 0); y < std::min<int64_t>(box.bottom, height); ++y) {
            for (int64_t x = std::max<int64_t>(box.left, 0); x < std::min<int64_t>(box.right, width); ++x) {
                const bool edge = x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
                pixels[static_cast<size_t>(y) * width + x] = box.outlined && !edge ? box.fill : 0;
            }
        }
    }
    return pixels;
}

TEST(SvgChartGdiTest, EveryPixelOfTheBarsIsWhatTheSvgsRectanglesGive)
{
    for (const ChartCase& chart : ChartCases()) {
        SCOPED_TRACE(chart.name);
        const std::vector<CResultEntry> entries = EntriesOf(chart);

        CDibSectionDC dc(chart.width, chart.height);
        ASSERT_TRUE(dc.Ready());
        {
            CGdiChartTarget gdi(dc);
            RectanglesOnly target(gdi);
            char line[100];
            PaintChart(target, chart.width, chart.height, entries.data(),
                       static_cast<int>(entries.size()), line);
        }
        ::GdiFlush();

        const std::vector<uint32_t> expected = Rasterise(
            ReadDrawnRectangles(BarChartSvg(entries, chart.width, chart.height)), chart.width,
            chart.height);
        int wrong = 0;
        for (int y = 0; y < chart.height; ++y) {
            for (int x = 0; x < chart.width; ++x) {
                const uint32_t drawn = dc.Bits()[y * chart.width + x] & 0xffffffu;  // BGRX: 0xRRGGBB
                const uint32_t svg = expected[static_cast<size_t>(y) * chart.width + x];
                if (drawn != svg && ++wrong <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): GDI drew " << std::hex << drawn
                                  << ", the SVG gives " << svg;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
