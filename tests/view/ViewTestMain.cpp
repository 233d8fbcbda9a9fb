// The program's application object and the fixture that starts it once per test.
#include "ViewFixture.h"

#include <cstdio>

#include "WindowTestSupport.h"

// Runs the real application's start-up for each test and drives its window with plain Win32 calls.
// SetUp starts the frame through StartFrame, then takes the frame and its embedded view from
// theApp; TearDown destroys them and empties the queue, so that the same theApp can start again.
// The helpers use both pointers, so they work only between these two calls.
CBenchApp theApp;

bool ViewFixture::StartFrame()
{
    return theApp.InitInstance() != FALSE;
}

void ViewFixture::SetUp()
{
    StartWatchdog(240);
    ASSERT_TRUE(StartFrame());
    m_pFrame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    ASSERT_NE(m_pFrame, nullptr);
    m_pView = &m_pFrame->m_wndView;
    PumpMessages();
}

void ViewFixture::TearDown()
{
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DestroyWindow();  // the frame deletes itself
    theApp.m_pMainWnd = nullptr;
    MSG msg;
    // A WM_QUIT left in this thread's queue would still be there for the next test.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}  // the quit message included
}

void ViewFixture::SetViewClientSize(int cx, int cy)
{
    RECT frame, view;
    ::GetWindowRect(m_pFrame->GetSafeHwnd(), &frame);
    ::GetClientRect(m_pView->GetSafeHwnd(), &view);
    // Whatever surrounds the view keeps its size: a frame 800 wide with a view 780 wide, asked for
    // 640, becomes 800 + 640 - 780 = 660.
    const int width = frame.right - frame.left + cx - view.right;
    const int height = frame.bottom - frame.top + cy - view.bottom;
    ::SetWindowPos(m_pFrame->GetSafeHwnd(), nullptr, 0, 0, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    AssertViewClientSize(cx, cy);
}

void ViewFixture::AssertViewClientSize(int cx, int cy)
{
    RECT client = {};
    ::GetClientRect(m_pView->GetSafeHwnd(), &client);
    ASSERT_EQ(client.right, cx);
    ASSERT_EQ(client.bottom, cy);
    ASSERT_EQ(m_pView->m_cxClient, cx);
    ASSERT_EQ(m_pView->m_cyClient, cy);
}

void ViewFixture::SetTable(int mode, const std::initializer_list<float>& rates)
{
    int i = 0;
    for (float rate : rates) {
        CResultEntry& entry = m_pView->m_results[i++];
        entry.m_fRate = rate;
        // i has already moved on, so captions count from 1: a first rate of 1.5 gives "1" and
        // "1.500000".
        std::snprintf(entry.m_szCaption, sizeof entry.m_szCaption, "%d", i);
        std::snprintf(entry.m_szRate, sizeof entry.m_szRate, "%f", rate);
    }
    // Nothing is invalidated here; the new table shows at the next paint.
    m_pView->m_nResults = i;
    m_pView->m_nMode = mode;
}

void ViewFixture::Command(UINT id)
{
    ::SendMessageW(m_pFrame->GetSafeHwnd(), WM_COMMAND, id, 0);
    PumpMessages();
}

COLORREF ViewFixture::Pixel(int x, int y)
{
    HDC hdc = ::GetDC(m_pView->GetSafeHwnd());
    const COLORREF colour = ::GetPixel(hdc, x, y);
    ::ReleaseDC(m_pView->GetSafeHwnd(), hdc);
    return colour;
}

void ViewFixture::Repaint()
{
    ::InvalidateRect(m_pView->GetSafeHwnd(), nullptr, TRUE);
    ::UpdateWindow(m_pView->GetSafeHwnd());
}

bool ViewFixture::PaintPending()
{
    return ::GetUpdateRect(m_pView->GetSafeHwnd(), nullptr, FALSE) != FALSE;
}

bool ViewFixture::ModalOpen()
{
    return !::IsWindowEnabled(m_pFrame->GetSafeHwnd());
}
