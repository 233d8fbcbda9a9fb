// No device context to be had: a command shows the stop box and skips the rest of its
// handler; a paint draws nothing and validates; a creation fails. Memory that cannot be had
// is answered the same way; any other exception ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <stdexcept>

#include "FailingDeviceContexts.h"
#include "platform/Platform.h"
#include "PlatformTestIds.h"
#include "ProbeApp.h"
#include "WindowTestSupport.h"

namespace
{
const bool kWatchdog = StartWatchdog(60);

// The application maps this command as well; the frame's own map comes first.
const UINT kDrawCommand = ID_PROBE_APP_COMMAND;

// Offers commands to its own map, then to the application.
class CDrawingFrame : public CFrameWnd
{
public:
    bool m_commandFinished = false;
    bool m_paintFinished = false;
    bool m_failCreate = false;
    void (*m_pfnCommandFault)() = nullptr;   // thrown from the command before it draws

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (m_failCreate)
            CClientDC dc(this);
        return CFrameWnd::OnCreate(lpCreateStruct);
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        dc.Rectangle(0, 0, 20, 20);
        m_paintFinished = true;
    }
    void OnDraw()
    {
        if (m_pfnCommandFault != nullptr)
            m_pfnCommandFault();
        CClientDC dc(this);
        dc.Rectangle(0, 0, 20, 20);
        m_commandFinished = true;
    }
    void PostNcDestroy() override {}     // lives on the stack here
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrawingFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_COMMAND(kDrawCommand, OnDraw)
END_MESSAGE_MAP()

struct SeenBox
{
    std::wstring caption;
    std::wstring text;
    HICON hIcon = nullptr;
};

// Records a message box and closes it.
SeenBox g_box;
void RecordAndClose(HWND hBox)
{
    g_box.caption = WindowText(hBox);
    g_box.text = ItemText(hBox, 0xFFFF);    // the message box's text control
    for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if ((::GetWindowLongPtrW(hChild, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            g_box.hIcon = reinterpret_cast<HICON>(::SendMessageW(hChild, STM_GETICON, 0, 0));
    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
}

bool CreateVisible(CDrawingFrame& frame)
{
    if (!frame.CreateEx(0, nullptr, "drawing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr))
        return false;
    frame.UpdateWindow();
    PumpMessages();
    return true;
}
}

TEST(ResourceFailure, CommandShowsTheStopBoxAndSkipsTheRestOfTheHandler)
{
    CDrawingFrame frame;
    ASSERT_TRUE(CreateVisible(frame));
    theProbeApp.m_nAppCommands = 0;
    g_box = SeenBox();
    DialogDriver driver(RecordAndClose);

    FailNextDeviceContexts(1);
    frame.SendMessage(WM_COMMAND, kDrawCommand, 0);

    ASSERT_EQ(1, driver.Count());
    EXPECT_EQ(L"Tarvolen", g_box.caption);                          // string 57344
    EXPECT_EQ(L"A required resource was unavailable.", g_box.text);
    EXPECT_EQ(::LoadIconW(nullptr, IDI_HAND), g_box.hIcon);         // the stop icon
    EXPECT_FALSE(frame.m_commandFinished);
    // Handled: the command went no further along the route, not to the application.
    EXPECT_EQ(0, theProbeApp.m_nAppCommands);

    // The failure was one request only: the next command runs to its end.
    frame.SendMessage(WM_COMMAND, kDrawCommand, 0);
    EXPECT_TRUE(frame.m_commandFinished);
    EXPECT_EQ(1, driver.Count());
}

TEST(ResourceFailure, PaintDrawsNothingShowsNothingAndValidates)
{
    CDrawingFrame frame;
    ASSERT_TRUE(CreateVisible(frame));
    frame.m_paintFinished = false;
    DialogDriver driver(RecordAndClose);

    FailNextDeviceContexts(1);
    frame.Invalidate();
    frame.UpdateWindow();

    EXPECT_FALSE(frame.m_paintFinished);
    EXPECT_FALSE(::GetUpdateRect(frame.m_hWnd, nullptr, FALSE));
    EXPECT_EQ(0, driver.Count());

    frame.Invalidate();
    frame.UpdateWindow();
    EXPECT_TRUE(frame.m_paintFinished);
}

TEST(ResourceFailure, CreationFailsWithoutABox)
{
    CDrawingFrame frame;
    frame.m_failCreate = true;
    DialogDriver driver(RecordAndClose);

    FailNextDeviceContexts(1);
    EXPECT_FALSE(frame.CreateEx(0, nullptr, "drawing", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr));
    EXPECT_EQ(nullptr, frame.GetSafeHwnd());
    EXPECT_EQ(0, driver.Count());
}

TEST(ResourceFailure, MemoryThatCannotBeHadShowsTheSameBox)
{
    CDrawingFrame frame;
    ASSERT_TRUE(CreateVisible(frame));
    frame.m_pfnCommandFault = [] { throw std::bad_alloc(); };
    theProbeApp.m_nAppCommands = 0;
    g_box = SeenBox();
    DialogDriver driver(RecordAndClose);

    frame.SendMessage(WM_COMMAND, kDrawCommand, 0);

    ASSERT_EQ(1, driver.Count());
    EXPECT_EQ(L"A required resource was unavailable.", g_box.text);
    EXPECT_EQ(::LoadIconW(nullptr, IDI_HAND), g_box.hIcon);
    EXPECT_FALSE(frame.m_commandFinished);
    EXPECT_EQ(0, theProbeApp.m_nAppCommands);
}

// Any other exception is a fault of the program: it says so, with the exception's text, on
// standard error and in a stop box, and the process ends with its own exit code.
TEST(ResourceFailureDeathTest, AnyOtherExceptionEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CDrawingFrame frame;
            CreateVisible(frame);
            frame.m_pfnCommandFault = [] { throw std::logic_error("the table went missing"); };
            DialogDriver driver([](HWND hBox) {
                std::fprintf(stderr, "box: %ls\n", ItemText(hBox, 0xFFFF).c_str());
                ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
            });
            frame.SendMessage(WM_COMMAND, kDrawCommand, 0);
            std::fprintf(stderr, "the program went on\n");
        },
        testing::ExitedWithCode(kAfxInternalErrorExitCode),
        "box: An internal error ended the program: the table went missing");
}
