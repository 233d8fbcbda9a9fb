// The chart as the view paints it: pixels of a real window.
#include "ViewFixture.h"

#include "platform/Gdi.h"
#include "ui/BenchView.h"

namespace {

const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

using ChartPixels = ViewFixture;

// 640 × 400 with rates 120.5, 80.25 and 40: slots of 210, bars between x = 31 and 168,
// 241 and 378, 451 and 588; baseline 350; tops 5, 120 and 235.
TEST_F(ChartPixels, BarsStandWhereTheGeometryPutsThem)
{
    SetViewClientSize(640, 400);
    SetTable(1, {120.5f, 80.25f, 40.0f});
    m_pView->DrawChart();

    // Row 200 is clear of the axis labels.
    EXPECT_EQ(Pixel(0, 200), kBlack);       // the clearing rectangle's frame
    EXPECT_EQ(Pixel(639, 200), kBlack);
    EXPECT_EQ(Pixel(20, 200), kWhite);      // left of the first bar
    EXPECT_EQ(Pixel(31, 200), kBlack);      // bar 0: outline, inside, outline
    EXPECT_EQ(Pixel(100, 200), kGreen);
    EXPECT_EQ(Pixel(167, 200), kBlack);
    EXPECT_EQ(Pixel(200, 200), kWhite);     // the gap between bars 0 and 1
    EXPECT_EQ(Pixel(300, 200), kGreen);     // bar 1
    EXPECT_EQ(Pixel(500, 200), kWhite);     // above bar 2

    // The tallest bar's top at y = 5, whatever the height.
    EXPECT_EQ(Pixel(100, 4), kWhite);
    EXPECT_EQ(Pixel(100, 5), kBlack);
    EXPECT_EQ(Pixel(100, 6), kGreen);
    EXPECT_EQ(Pixel(300, 120), kBlack);
    EXPECT_EQ(Pixel(500, 235), kBlack);
    EXPECT_EQ(Pixel(500, 240), kGreen);
    EXPECT_EQ(Pixel(500, 349), kBlack);     // the bar's bottom edge on the baseline
}

TEST_F(ChartPixels, RepaintDrawsTheChartAgain)
{
    SetViewClientSize(640, 400);
    SetTable(2, {120.5f, 80.25f, 40.0f});
    Repaint();
    EXPECT_EQ(Pixel(100, 200), kGreen);

    // Resized: the whole chart again, for the new size (the tallest bar still at y = 5).
    SetViewClientSize(320, 300);
    ::UpdateWindow(m_pView->GetSafeHwnd());
    // Slots of 103: bar 0 between x = 20 and 82, clear of the axis labels at its middle.
    EXPECT_EQ(Pixel(60, 5), kBlack);
    EXPECT_EQ(Pixel(60, 100), kGreen);
}

// Every paint acquires its device contexts, a brush and fonts, and gives all of them back.
TEST_F(ChartPixels, AThousandPaintsLeaveNoGdiObjectBehind)
{
    SetViewClientSize(640, 400);
    const long objects = AfxGdiObjectsHeld();
    const long contexts = AfxDeviceContextsHeld();
    const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);  // 0 under Wine

    for (int mode : {kModeTitle, kModeCache}) {
        SetTable(mode, {120.5f, 80.25f, 40.0f});
        for (int i = 0; i < 1000; ++i)
            Repaint();
        EXPECT_EQ(AfxGdiObjectsHeld(), objects) << "mode " << mode;
        EXPECT_EQ(AfxDeviceContextsHeld(), contexts) << "mode " << mode;
        EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), counted);
    }
    EXPECT_EQ(Pixel(100, 200), kGreen);  // the paints did draw
}

}  // namespace
