// The window's bar chart as SVG: the painter's rectangles as GDI draws them, its texts in
// UTF-8, over the table of chart cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "chart/ChartPainter.h"
#include "cli/chart/SvgChartTarget.h"
#include "cli/text/Cp1250.h"
#include "tests/cli/ChartCases.h"

namespace {

// What the painter asks for, each rectangle with the brush selected at the time.
class RecordingTarget final : public ChartTarget
{
public:
    struct Rectangle
    {
        int left, top, right, bottom;
        uint32_t brush;
    };

    void SelectWhiteBrush() override { m_brush = 0xffffff; }
    bool SelectGreenBrush() override
    {
        m_brush = 0x00ff00;
        return true;
    }
    void DrawRectangle(int left, int top, int right, int bottom) override
    {
        rectangles.push_back({left, top, right, bottom, m_brush});
    }
    void WriteText(int x, int y, const char* text) override
    {
        texts.push_back({x, y, Cp1250ToUtf8(text)});
    }

    struct Text
    {
        int x, y;
        std::string utf8;
    };
    std::vector<Rectangle> rectangles;
    std::vector<Text> texts;

private:
    uint32_t m_brush = 0xffffff;
};

// What GDI draws for a rectangle: corners in either order; nothing without width or height,
// nor for a single pixel; a line of the pen one pixel wide or high; else an outlined box.
std::vector<PixelBox> AsGdiDrawsThem(const std::vector<RecordingTarget::Rectangle>& asked)
{
    std::vector<PixelBox> boxes;
    for (const RecordingTarget::Rectangle& r : asked) {
        const int64_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
        const int64_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
        const int64_t width = right - left, height = bottom - top;
        if (width == 0 || height == 0 || (width == 1 && height == 1))
            continue;
        const bool line = width == 1 || height == 1;
        boxes.push_back({left, top, right, bottom, !line, line ? 0u : r.brush});
    }
    return boxes;
}

TEST(SvgChartTest, RectanglesAreThoseThePainterDrawsAsGdiDrawsThem)
{
    for (const ChartCase& chart : ChartCases()) {
        SCOPED_TRACE(chart.name);
        const std::vector<CResultEntry> entries = EntriesOf(chart);
        RecordingTarget recording;
        char line[100];
        PaintChart(recording, chart.width, chart.height, entries.data(),
                   static_cast<int>(entries.size()), line);

        const std::vector<PixelBox> expected = AsGdiDrawsThem(recording.rectangles);
        const std::vector<PixelBox> drawn =
            ReadDrawnRectangles(BarChartSvg(entries, chart.width, chart.height));
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i], expected[i]) << i << ": " << Describe(drawn[i]) << ", not "
                                             << Describe(expected[i]);
    }
}

TEST(SvgChartTest, TextsAreTheEntriesAndLabelsInUtf8WhereThePainterPutsThem)
{
    const ChartCase& chart = ChartCases().front();
    const std::vector<CResultEntry> entries = EntriesOf(chart);
    RecordingTarget recording;
    char line[100];
    PaintChart(recording, chart.width, chart.height, entries.data(),
               static_cast<int>(entries.size()), line);
    const std::string svg = BarChartSvg(entries, chart.width, chart.height);

    const std::regex text("<text x=\"(-?[0-9.]+)\" y=\"(-?[0-9.]+)\"[^>]*>([^<]*)</text>");
    std::vector<RecordingTarget::Text> written;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        written.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3]});
    ASSERT_EQ(written.size(), recording.texts.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].utf8, recording.texts[i].utf8);
        EXPECT_EQ(written[i].x, recording.texts[i].x);
        // SVG places a text by its baseline, GDI by its top.
        EXPECT_EQ(written[i].y, recording.texts[i].y + SvgChartTarget::kTextAscent);
    }
    EXPECT_EQ(written[0].utf8, u8"1. mérés");
    EXPECT_EQ(written[1].utf8, "120.500000MB/s");
}

TEST(SvgChartTest, AnEmptyTableDrawsNothing)
{
    const std::string svg = BarChartSvg({}, 640, 400);
    EXPECT_TRUE(ReadDrawnRectangles(svg).empty());
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    EXPECT_NE(svg.find("width=\"640\" height=\"400\""), std::string::npos);
}

}  // namespace
