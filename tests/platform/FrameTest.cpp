// The frame as the program uses it: created from resources with a status bar and a view,
// laid out, routing commands view first, showing menu prompts and key indicators, and
// ending the message loop when it closes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "res/resource.h"
#include "PlatformTestIds.h"
#include "ProbeApp.h"
#include "WindowTestSupport.h"

namespace
{
// Drives a real frame window, built from resources by LoadFrame, and reads back what its menu,
// status bar and view then show. The fixture makes a new frame for each test, and the frame's
// commands and creation steps append to g_calls, so a test can compare the exact order. Most tests
// send messages directly, so the effect is there when SendMessage returns; the exit test runs the
// application's own loop instead. g_calls, g_frameDeleted and theProbeApp outlive each frame, so
// SetUp clears the records and TearDown detaches the application from the old window.
const bool kWatchdog = StartWatchdog(60);

const UINT kViewCommand = 2201;         // handled by the view only
const UINT kSharedCommand = 2202;       // handled by the view and by the frame

std::vector<std::string> g_calls;
// Kept outside the frame, because it is read after the object is gone.
bool g_frameDeleted = false;

class CProbeView : public CWnd
{
protected:
    void OnViewCommand() { g_calls.push_back("view command"); }
    void OnSharedCommand() { g_calls.push_back("view shared"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeView, CWnd)
    ON_COMMAND(kViewCommand, OnViewCommand)
    ON_COMMAND(kSharedCommand, OnSharedCommand)
END_MESSAGE_MAP()

const UINT kIndicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };

// Built like the program's main frame: status bar and view as members, the view first on
// the command route.
class CProbeFrame : public CFrameWnd
{
public:
    CStatusBar m_wndStatusBar;
    CProbeView m_wndView;

    ~CProbeFrame() override { g_frameDeleted = true; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // A nonzero result ends the route here. For kSharedCommand the view's handler records
        // "view shared" and the frame's own entry is not reached; a command the view does not map
        // falls through to the base class.
        if (m_wndView.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        g_calls.push_back("PreCreateWindow");
        return CFrameWnd::PreCreateWindow(cs);
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        g_calls.push_back("OnCreate");
        // The base class goes first. A -1 from here makes Windows destroy the half-made window, so
        // LoadFrame cannot succeed with a part missing.
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        // The view starts without a size; the frame's layout stretches it over the free client
        // area later.
        RECT empty = { 0, 0, 0, 0 };
        if (!m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, empty, this, AFX_IDW_PANE_FIRST))
            return -1;
        // SetIndicators needs an existing bar, so it is tried only after Create has succeeded.
        if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
            || !m_wndStatusBar.SetIndicators(kIndicators, 4))
            return -1;
        return 0;
    }
    void OnHandled() { g_calls.push_back("frame handled"); }
    void OnSharedCommand() { g_calls.push_back("frame shared"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_PROBE_HANDLED, OnHandled)
    ON_COMMAND(kSharedCommand, OnSharedCommand)
END_MESSAGE_MAP()

std::wstring PaneText(HWND hStatusBar, int nPane)
{
    // The low word holds the length and the high word the drawing style, so only LOWORD is used.
    // The extra character takes the terminating zero that SB_GETTEXTW writes, and resize drops it
    // again: for "CAP" the buffer has 4 characters and the result 3.
    LRESULT length = ::SendMessageW(hStatusBar, SB_GETTEXTLENGTHW, nPane, 0);
    std::wstring text(LOWORD(length) + 1, L'\0');
    ::SendMessageW(hStatusBar, SB_GETTEXTW, nPane, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(LOWORD(length));
    return text;
}

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_frameDeleted = false;
        // Made with new because the frame deletes itself along with its window; the tests must not
        // delete it.
        m_pFrame = new CProbeFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_PROBE_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr));
        // The handles are copied because m_pFrame dangles once the window is destroyed, while a
        // handle can still be given to IsWindow.
        m_hFrame = m_pFrame->m_hWnd;
        m_hStatusBar = m_pFrame->m_wndStatusBar.m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->UpdateWindow();
        PumpMessages();
    }
    void TearDown() override
    {
        // Some tests have already ended the frame themselves. If LoadFrame failed, the handle is
        // still null and nothing is destroyed.
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        theProbeApp.m_pMainWnd = nullptr;
        MSG msg;
        // A WM_QUIT left in the thread's queue would end the message loop of a later test at once.
        // The filter removes only that message.
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
    }

    std::wstring MessagePane() const { return PaneText(m_hStatusBar, 0); }

    CProbeFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hStatusBar = nullptr;
};
}

TEST_F(FrameTest, IsMadeFromItsResources)
{
    // SetUp empties the list before LoadFrame, so exactly these two steps belong to the creation.
    EXPECT_EQ((std::vector<std::string>{ "PreCreateWindow", "OnCreate" }), g_calls);
    EXPECT_EQ(L"Pr\u00F3ba keret", WindowText(m_hFrame));     // up to the first "\n"
    HMENU hMenu = ::GetMenu(m_hFrame);
    ASSERT_NE(nullptr, hMenu);
    EXPECT_EQ(static_cast<UINT>(ID_PROBE_HANDLED), ::GetMenuItemID(::GetSubMenu(hMenu, 0), 0));
    EXPECT_NE(nullptr, m_pFrame->m_hAccelTable);
    EXPECT_EQ(L"Ready", MessagePane());
    // With a zero count SB_GETPARTS only returns the number of parts, one for each entry of
    // kIndicators.
    EXPECT_EQ(4, static_cast<int>(::SendMessageW(m_hStatusBar, SB_GETPARTS, 0, 0)));

    ::DestroyWindow(m_hFrame);
    EXPECT_TRUE(g_frameDeleted);    // the frame deletes itself with its window
}

TEST_F(FrameTest, StatusBarAlongTheBottomViewOverTheRest)
{
    // The second size is wider but lower than the first, so both children must follow a change in
    // each direction.
    for (SIZE size : { SIZE{ 400, 300 }, SIZE{ 640, 200 } })
    {
        m_pFrame->MoveWindow(0, 0, size.cx, size.cy);
        RECT client = {};
        ::GetClientRect(m_hFrame, &client);
        // Window rectangles come in screen coordinates; a RECT is mapped as two points into the
        // frame's client area, where it can be compared with client.
        RECT bar = {};
        ::GetWindowRect(m_hStatusBar, &bar);
        ::MapWindowPoints(nullptr, m_hFrame, reinterpret_cast<POINT*>(&bar), 2);
        RECT view = {};
        ::GetWindowRect(m_pFrame->m_wndView.m_hWnd, &view);
        ::MapWindowPoints(nullptr, m_hFrame, reinterpret_cast<POINT*>(&view), 2);

        EXPECT_EQ(client.bottom, bar.bottom);
        EXPECT_EQ(client.right, bar.right - bar.left);
        EXPECT_GT(bar.bottom - bar.top, 0);
        EXPECT_EQ(0, view.left);
        EXPECT_EQ(0, view.top);
        EXPECT_EQ(client.right, view.right);
        // The view ends exactly where the bar begins, with neither a gap nor an overlap.
        EXPECT_EQ(bar.top, view.bottom);
    }
}

TEST_F(FrameTest, CommandsGoToTheViewFirstThenTheFrameThenTheApplication)
{
    g_calls.clear();
    theProbeApp.m_nAppCommands = 0;
    m_pFrame->SendMessage(WM_COMMAND, kViewCommand, 0);
    m_pFrame->SendMessage(WM_COMMAND, kSharedCommand, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_PROBE_HANDLED, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_PROBE_APP_COMMAND, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_PROBE_UNHANDLED, 0);
    // Five commands leave three records: the application's command shows only in its counter, and
    // the unhandled one nowhere.
    EXPECT_EQ((std::vector<std::string>{ "view command", "view shared", "frame handled" }), g_calls);
    EXPECT_EQ(1, theProbeApp.m_nAppCommands);
}

TEST_F(FrameTest, MenuItemsAreEnabledExactlyWhenTheRouteHasAHandler)
{
    // The handled item is grayed beforehand, so finding it enabled shows that the update switched
    // it on.
    HMENU hPopup = ::GetSubMenu(::GetMenu(m_hFrame), 0);
    ::EnableMenuItem(hPopup, ID_PROBE_HANDLED, MF_BYCOMMAND | MF_GRAYED);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, FALSE));

    auto grayed = [&](UINT nID) { return (::GetMenuState(hPopup, nID, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_FALSE(grayed(ID_PROBE_HANDLED));         // the frame
    EXPECT_FALSE(grayed(ID_PROBE_APP_COMMAND));     // the application
    EXPECT_FALSE(grayed(ID_APP_EXIT));              // CWinApp itself
    EXPECT_TRUE(grayed(ID_PROBE_UNHANDLED));
    // The route is asked directly here. The frame has no entry for kViewCommand, so the TRUE comes
    // from the view.
    EXPECT_TRUE(m_pFrame->OnCmdMsg(kViewCommand, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
}

TEST_F(FrameTest, MessagePaneShowsTheHighlightedItemsPrompt)
{
    HMENU hMenu = ::GetMenu(m_hFrame);
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    HMENU hSysMenu = ::GetSystemMenu(m_hFrame, FALSE);
    struct Case
    {
        UINT nItem;
        UINT nFlags;
        HMENU hMenu;
        const wchar_t* expected;
    };
    // For a pop-up title the low word is a position and not an id, hence the 0. System menu items
    // carry MF_SYSMENU.
    const Case cases[] = {
        { ID_PROBE_HANDLED, MF_HILITE, hPopup, L"Runs the handled probe command" },
        { ID_APP_EXIT, MF_HILITE, hPopup, L"Quit the application; prompts to save documents" },
        { ID_PROBE_UNHANDLED, MF_HILITE, hPopup, L"" },                 // no string
        { 0, MF_POPUP | MF_HILITE, hMenu, L"" },                        // a pop-up title
        { SC_CLOSE, MF_SYSMENU | MF_HILITE, hSysMenu, L"Close the active window and prompts to save the documents" },
        { SC_MOVE, MF_SYSMENU | MF_HILITE, hSysMenu, L"Change the window position" },
        { SC_RESTORE, MF_SYSMENU | MF_HILITE, hSysMenu, L"Restore the window to normal size" },
        { SC_MINIMIZE, MF_SYSMENU | MF_HILITE, hSysMenu, L"" },        // 61186 is not in this table
        { 0, 0xFFFF, nullptr, L"Ready" },                               // the menu has closed
    };
    for (const Case& c : cases)
    {
        // Other text goes in first, so an expected value, above all an empty one, cannot be left
        // over from the case before.
        m_pFrame->SetMessageText("something else");
        m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.nItem, c.nFlags), reinterpret_cast<LPARAM>(c.hMenu));
        EXPECT_EQ(std::wstring(c.expected), MessagePane()) << "item " << c.nItem;
    }
    m_pFrame->SetMessageText("x");
    m_pFrame->SendMessage(WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(L"Ready", MessagePane());
}

TEST_F(FrameTest, AcceleratorsAreTranslatedAndConsumed)
{
    g_calls.clear();
    // The key reaches the view, which has the focus; the walk up to the frame translates it.
    MSG handledKey = { m_pFrame->m_wndView.m_hWnd, WM_KEYDOWN, VK_F7, 0, 0, { 0, 0 } };
    // TRUE tells the loop not to dispatch the key any further. The command has already run inside
    // this call.
    EXPECT_TRUE(theProbeApp.PreTranslateMessage(&handledKey));
    EXPECT_EQ((std::vector<std::string>{ "frame handled" }), g_calls);

    MSG unhandledKey = { m_pFrame->m_wndView.m_hWnd, WM_KEYDOWN, VK_F6, 0, 0, { 0, 0 } };
    EXPECT_TRUE(theProbeApp.PreTranslateMessage(&unhandledKey));     // ID_NEXT_PANE: no effect
    MSG otherKey = { m_pFrame->m_wndView.m_hWnd, WM_KEYDOWN, 'A', 0, 0, { 0, 0 } };
    EXPECT_FALSE(theProbeApp.PreTranslateMessage(&otherKey));
    // Still one record: neither F6 nor 'A' ran a handler.
    EXPECT_EQ(1u, g_calls.size());
}

TEST_F(FrameTest, IndicatorPanesFollowTheLockKeysWhenIdle)
{
    // The test changes the thread's key states, so the real ones are kept to be put back.
    BYTE saved[256] = {};
    ASSERT_TRUE(::GetKeyboardState(saved));
    BYTE keys[256] = {};
    std::copy(saved, saved + 256, keys);
    theProbeApp.m_pMainWnd = m_pFrame;

    // The low bit of a key's byte is its toggle state and the high bit means held down, so 1 is a
    // lock that is on with the key released.
    keys[VK_CAPITAL] = 1;       // toggled on
    keys[VK_NUMLOCK] = 0;
    keys[VK_SCROLL] = 1;
    ASSERT_TRUE(::SetKeyboardState(keys));
    theProbeApp.OnIdle(0);
    EXPECT_EQ(L"CAP", PaneText(m_hStatusBar, 1));
    EXPECT_EQ(L"", PaneText(m_hStatusBar, 2));
    EXPECT_EQ(L"SCRL", PaneText(m_hStatusBar, 3));

    // Caps and Num swap states, so one pane must be emptied and the other filled.
    keys[VK_CAPITAL] = 0;
    keys[VK_NUMLOCK] = 1;
    ASSERT_TRUE(::SetKeyboardState(keys));
    theProbeApp.OnIdle(0);
    EXPECT_EQ(L"", PaneText(m_hStatusBar, 1));
    EXPECT_EQ(L"NUM", PaneText(m_hStatusBar, 2));

    ::SetKeyboardState(saved);

    // An indicator whose text is not in the string table makes SetIndicators fail.
    const UINT withOverwrite[] = { ID_SEPARATOR, ID_INDICATOR_OVR };
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.SetIndicators(withOverwrite, 2));
}

TEST_F(FrameTest, ExitClosesTheMainWindowAndRunEndsWithCodeZero)
{
    theProbeApp.m_pMainWnd = m_pFrame;
    theProbeApp.m_nIdleCalls = 0;
    // The lambda takes a copy of the handle, which stays usable for the checks after the frame is
    // deleted.
    HWND hFrame = m_hFrame;
    // Posted, not sent: the exit command is then handled by the running loop after the idle hook
    // has returned.
    theProbeApp.m_onFirstIdle = [hFrame] { ::PostMessageW(hFrame, WM_COMMAND, ID_APP_EXIT, 0); };

    EXPECT_EQ(0, theProbeApp.Run());

    EXPECT_GE(theProbeApp.m_nIdleCalls, 1);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_TRUE(g_frameDeleted);
    // The frame is deleted by now, so a pointer left here would dangle.
    EXPECT_EQ(nullptr, theProbeApp.m_pMainWnd);
}
