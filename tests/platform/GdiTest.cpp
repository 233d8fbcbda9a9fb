// Device contexts, fonts and brushes: painting validates, text arrives as Unicode, and
// nothing is left behind after many select/deselect cycles.
#include <gtest/gtest.h>

#include <set>

#include "platform/Platform.h"
#include "WindowTestSupport.h"

namespace
{
const bool kWatchdog = StartWatchdog(60);

class CCanvasWnd : public CWnd
{
public:
    int m_nPaints = 0;

    bool CreateVisible(int width, int height)
    {
        if (!CreateEx(0, nullptr, "canvas", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr))
            return false;
        UpdateWindow();
        PumpMessages();
        return true;
    }

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCanvasWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Counts the pixels that differ between two equally sized areas of a device context.
int DifferentPixels(HDC hdc, POINT a, POINT b, SIZE size)
{
    int differences = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (::GetPixel(hdc, a.x + x, a.y + y) != ::GetPixel(hdc, b.x + x, b.y + y))
                ++differences;
    return differences;
}
}

TEST(Gdi, PaintContextLeavesNothingToPaint)
{
    CCanvasWnd wnd;
    ASSERT_TRUE(wnd.CreateVisible(200, 100));
    wnd.m_nPaints = 0;

    wnd.Invalidate();
    EXPECT_TRUE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));
    wnd.UpdateWindow();
    EXPECT_EQ(1, wnd.m_nPaints);
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));
}

TEST(Gdi, TextOutDrawsTheWindows1250TextWithItsUnicodeLetters)
{
    CCanvasWnd wnd;
    ASSERT_TRUE(wnd.CreateVisible(300, 120));

    CClientDC dc(&wnd);
    dc.TextOut(0, 0, "őű ŐŰ é");
    ::TextOutW(dc.GetSafeHdc(), 0, 40, L"\u0151\u0171 \u0150\u0170 \u00E9", 7);
    ::TextOutW(dc.GetSafeHdc(), 0, 80, L"ou OU e", 7);     // what a lossy conversion would give

    const SIZE area = { 120, 30 };
    EXPECT_EQ(0, DifferentPixels(dc.GetSafeHdc(), { 0, 0 }, { 0, 40 }, area));
    EXPECT_GT(DifferentPixels(dc.GetSafeHdc(), { 0, 0 }, { 0, 80 }, area), 0);
}

TEST(Gdi, ThousandSelectCyclesLeaveNoGdiObjectsBehind)
{
    CCanvasWnd wnd;
    ASSERT_TRUE(wnd.CreateVisible(100, 100));

    // GetGuiResources answers 0 under Wine; there the checks of each cycle's handles and
    // the device contexts handed out carry the test.
    const DWORD objectsBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    std::set<HDC> contexts;
    int notRestored = 0;
    int notDeleted = 0;
    for (int i = 0; i < 1000; ++i)
    {
        HGDIOBJ hFont = nullptr;
        HGDIOBJ hBrush = nullptr;
        {
            CClientDC dc(&wnd);
            contexts.insert(dc.GetSafeHdc());
            const HGDIOBJ originalFont = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
            const HGDIOBJ originalBrush = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_BRUSH);

            LOGFONTW logFont = {};
            logFont.lfHeight = 10 + i % 20;
            logFont.lfWidth = 5;
            logFont.lfCharSet = EASTEUROPE_CHARSET;
            CFont font;
            ASSERT_TRUE(font.CreateFontIndirect(&logFont));
            CBrush brush;
            ASSERT_TRUE(brush.CreateSolidBrush(RGB(0, 255, 0)));
            hFont = font.GetSafeHandle();
            hBrush = brush.GetSafeHandle();

            HFONT hPrevious = dc.SelectObject(&font);             // the caller-restores style
            dc.TextOut(0, 0, "ő");
            dc.SelectObject(hPrevious);
            {
                CGdiSelection useFont(dc, font);                  // the scoped style
                CGdiSelection useBrush(dc, brush);
                dc.SelectStockObject(WHITE_BRUSH);
                dc.SelectObject(&brush);
                dc.Rectangle(0, 0, 10, 10);
            }
            if (hPrevious != originalFont
                || ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT) != originalFont
                || ::GetCurrentObject(dc.GetSafeHdc(), OBJ_BRUSH) != originalBrush)
                ++notRestored;
        }
        if (::GetObjectType(hFont) != 0 || ::GetObjectType(hBrush) != 0)
            ++notDeleted;
    }
    EXPECT_EQ(0, notRestored);
    EXPECT_EQ(0, notDeleted);
    EXPECT_EQ(objectsBefore, ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    // Released contexts go back to Windows' cache and come out again; kept ones would not.
    EXPECT_LT(contexts.size(), 10u);
}
