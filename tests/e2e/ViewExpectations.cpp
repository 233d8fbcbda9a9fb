// Title screen and chart checks on screen captures.
#include "ViewExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PictureReading.h"
#include "ui/TitleScreenLayout.h"

namespace {

// The first bar's left edge may lie under the axis labels' opaque boxes at x = 1; the
// widest label ("20000000-", a 0 ms stage) ends before this many pixels.
const int kLabelWidthAllowance = 100;

// Bars are far wider than this; the axis labels' glyph strokes are not.
const int kMinBarRun = 20;

RECT Area(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}

// The chart's baseline depends on the height alone.
int Baseline(const ScreenPicture& view)
{
    return ComputeChartGeometry(view.Width(), view.Height(), nullptr, 0).baseline;
}

}  // namespace

std::vector<ChartBar> ExpectedChartBars(int width, int height, int count)
{
    std::vector<CResultEntry> entries(static_cast<size_t>(count));
    for (CResultEntry& entry : entries)
        entry.m_fRate = 1.0f;
    const ChartGeometry geometry = ComputeChartGeometry(width, height, entries.data(), count);
    std::vector<ChartBar> bars;
    for (int i = 0; i < count; ++i)
        bars.push_back(ComputeChartBar(geometry, i, 1.0f));
    return bars;
}

bool LooksLikeTitleScreen(const ScreenPicture& view)
{
    if (view.Empty())
        return false;
    const TitleScreenLayout layout = ComputeTitleScreenLayout(view.Width(), view.Height());
    for (int k = 0; k < kTitleLineCount; ++k)
    {
        // Text in the line's band, and nothing between it and the next line (what a box
        // or a chart left on the screen before the repaint).
        const int top = layout.lines[k].y;
        const int bottom = std::min(top + layout.fontHeight, view.Height());
        const int next = k + 1 < kTitleLineCount ? layout.lines[k + 1].y : view.Height();
        if (CountPixels(view, Area(0, top, view.Width(), bottom), IsDark) == 0 ||
            CountPixels(view, Area(0, bottom, view.Width(), next), IsDark) != 0)
            return false;
    }
    return CountPixels(view, Area(0, 0, view.Width(), view.Height()), IsGreen) == 0;
}

bool LooksLikeChart(const ScreenPicture& view, int count)
{
    return !view.Empty() &&
           BlackRunsInRow(view, Baseline(view) - 1, kMinBarRun).size() ==
               static_cast<size_t>(count);
}

bool LooksCleared(const ScreenPicture& view, const RECT& covered)
{
    if (view.Empty())
        return false;
    const int w = view.Width();
    const int h = view.Height();
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const POINT point = {x, y};
            if (::PtInRect(&covered, point))
                continue;
            const bool outline = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const COLORREF colour = view.Pixel(x, y);
            if (outline ? !IsBlack(colour) : !IsWhite(colour))
                return false;
        }
    }
    return true;
}

void ExpectTitleScreen(const ScreenPicture& view)
{
    ASSERT_FALSE(view.Empty());
    const int w = view.Width();
    const int h = view.Height();
    const TitleScreenLayout layout = ComputeTitleScreenLayout(w, h);

    for (int k = 0; k < kTitleLineCount; ++k)
    {
        SCOPED_TRACE(testing::Message() << "title line " << k << " at y = " << layout.lines[k].y);
        const int top = layout.lines[k].y;
        const int bottom = std::min(top + layout.fontHeight, h);
        // The line is there, starts in the upper half of its cell, and is centred on W / 2.
        const RECT band = Area(0, top, w, bottom);
        const PixelRun columns = DarkColumns(view, band);
        ASSERT_GE(columns.first, 0) << "no text in the line's band";
        EXPECT_NEAR((columns.first + columns.last) / 2.0, layout.x, w / 25.0);
        EXPECT_GT(CountPixels(view, Area(0, top, w, top + layout.fontHeight / 2), IsDark), 0);
        // Nothing between this line's cell and the next line.
        const int next = k + 1 < kTitleLineCount ? layout.lines[k + 1].y : h;
        EXPECT_EQ(CountPixels(view, Area(0, bottom, w, next), IsDark), 0)
            << "text between rows " << bottom << " and " << next;
    }
    // 13 characters of the average width span 70% of the width: the margins stay empty.
    EXPECT_EQ(CountPixels(view, Area(0, 0, w * 6 / 100, h), IsDark), 0)
        << "text at the left edge";
    EXPECT_EQ(CountPixels(view, Area(w * 94 / 100, 0, w, h), IsDark), 0)
        << "text at the right edge";
    EXPECT_EQ(CountPixels(view, Area(0, 0, w, h), IsGreen), 0);
}

void ExpectChart(const ScreenPicture& view, int count)
{
    ASSERT_FALSE(view.Empty());
    const int w = view.Width();
    const int h = view.Height();
    const int baseline = Baseline(view);
    const std::vector<ChartBar> bars = ExpectedChartBars(w, h, count);

    // The clearing rectangle's outline around the whole client area.
    EXPECT_TRUE(IsBlack(view.Pixel(w - 1, h / 2)));
    EXPECT_TRUE(IsBlack(view.Pixel(w / 2, h - 1)));
    EXPECT_TRUE(IsBlack(view.Pixel(w / 2, 0)));

    // Each bar's bottom outline is a black run on the row above the baseline.
    const std::vector<PixelRun> runs = BlackRunsInRow(view, baseline - 1, kMinBarRun);
    ASSERT_EQ(runs.size(), static_cast<size_t>(count)) << "bars standing on the baseline";

    int tallestTop = baseline;
    for (int i = 0; i < count; ++i)
    {
        const ChartBar& bar = bars[static_cast<size_t>(i)];
        SCOPED_TRACE(testing::Message() << "bar " << i << " from x = " << bar.left << " to "
                                        << bar.right);
        const PixelRun& run = runs[static_cast<size_t>(i)];
        EXPECT_EQ(run.last, bar.right - 1);
        if (i == 0)
        {
            EXPECT_GE(run.first, bar.left);
            EXPECT_LE(run.first, std::max(bar.left, kLabelWidthAllowance));
        }
        else
        {
            EXPECT_EQ(run.first, bar.left);
        }

        // Up the middle: green inside, a black top outline; the height is the rate's.
        const int middle = (bar.left + bar.right) / 2;
        const int top = FigureTopAt(view, middle, baseline - 1);
        ASSERT_GE(top, 5) << "the bar reaches above y = 5";
        EXPECT_TRUE(IsBlack(view.Pixel(middle, top)));
        EXPECT_FALSE(IsBlack(view.Pixel(middle, top - 1)) || IsGreen(view.Pixel(middle, top - 1)));
        if (top < baseline - 2)
        {
            const int inside = (top + baseline) / 2;
            EXPECT_TRUE(IsGreen(view.Pixel(middle, top + 1)));
            EXPECT_TRUE(IsGreen(view.Pixel(middle, baseline - 2)));
            EXPECT_TRUE(IsGreen(view.Pixel(bar.right - 2, inside)));
            EXPECT_TRUE(IsBlack(view.Pixel(bar.right - 1, inside)));
            EXPECT_TRUE(IsWhite(view.Pixel(bar.right, inside)));
            if (i > 0)
            {
                EXPECT_TRUE(IsBlack(view.Pixel(bar.left, inside)));
                EXPECT_TRUE(IsGreen(view.Pixel(bar.left + 1, inside)));
            }
        }
        tallestTop = std::min(tallestTop, top);

        // White between the bars, from the top down to the baseline.
        const int gapLeft = bar.right;
        const int gapRight = i + 1 < count ? bars[static_cast<size_t>(i) + 1].left : w - 1;
        const int gap = (gapLeft + gapRight) / 2;
        EXPECT_EQ(CountPixels(view, Area(gap, 1, gap + 1, baseline), IsWhite), baseline - 1)
            << "the gap at x = " << gap << " is not white";
        // White under the bar down to the caption; caption and rate text below.
        EXPECT_EQ(CountPixels(view, Area(middle, baseline, middle + 1, baseline + 10), IsWhite),
                  10);
        const RECT caption = Area(bar.textX, bar.captionY, bar.textX + 60, bar.captionY + 16);
        const RECT rate = Area(bar.textX, bar.rateY, bar.textX + 60, bar.rateY + 16);
        EXPECT_GT(CountPixels(view, caption, IsDark), 0) << "no caption";
        EXPECT_GT(CountPixels(view, rate, IsDark), 0) << "no rate text";
    }
    // The tallest bar reaches y = 5, whatever the rates.
    EXPECT_EQ(tallestTop, 5);
}
