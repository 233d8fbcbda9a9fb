// Message maps and CWnd: dispatch along the map chain, command lookup, binding of objects
// to windows, and window text in Windows-1250.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "WindowTestSupport.h"

namespace
{
// Checks how a message finds its handler through two chained classes, and how a CWnd object is
// tied to its window. The command handlers append to m_calls, so a test compares the whole
// sequence and also notices a handler that should not have run. Commands enter either as
// WM_COMMAND or straight through OnCmdMsg. The window tests follow the binding from creation to
// destruction, and text on its way between narrow buffers and the Unicode window.
const bool kWatchdog = StartWatchdog(60);

const UINT kBaseCommand = 2001;
const UINT kDerivedCommand = 2002;
const UINT kSharedCommand = 2003;     // mapped by both classes
const UINT kUnmappedCommand = 2004;
const UINT kProbeMessage = WM_APP + 1;

class CBaseProbeWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    // No window size is -1, so a WM_SIZE that never arrives would show.
    int m_cx = -1;
    int m_cy = -1;

protected:
    void OnSize(UINT nType, int cx, int cy)
    {
        m_calls.push_back("base OnSize");
        m_cx = cx;
        m_cy = cy;
        CWnd::OnSize(nType, cx, cy);
    }
    void OnBaseCommand() { m_calls.push_back("base command"); }
    void OnSharedInBase() { m_calls.push_back("base shared"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseProbeWnd, CWnd)
    ON_WM_SIZE()
    ON_COMMAND(kBaseCommand, OnBaseCommand)
    ON_COMMAND(kSharedCommand, OnSharedInBase)
END_MESSAGE_MAP()

class CDerivedProbeWnd : public CBaseProbeWnd
{
public:
    bool m_postNcDestroyCalled = false;
    bool m_refuseCreation = false;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        m_calls.push_back("PreCreateWindow");
        // The call is recorded before the refusal is looked at, so a refused creation still leaves
        // its trace. The && then skips the base class.
        return !m_refuseCreation && CBaseProbeWnd::PreCreateWindow(cs);
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        m_calls.push_back("derived OnCreate");
        return CBaseProbeWnd::OnCreate(lpCreateStruct);
    }
    void OnDerivedCommand() { m_calls.push_back("derived command"); }
    void OnSharedInDerived() { m_calls.push_back("derived shared"); }
    // The sum depends on both parameters and goes back as the message's result, so 2 and 3 must
    // give 5.
    LRESULT OnProbeMessage(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    // Only sets the flag and deletes nothing, because the probes live on the stack.
    void PostNcDestroy() override { m_postNcDestroyCalled = true; }
    DECLARE_MESSAGE_MAP()
};

// ON_WM_SETFOCUS names CWnd's own handler: an inherited handler is accepted.
BEGIN_MESSAGE_MAP(CDerivedProbeWnd, CBaseProbeWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_COMMAND(kDerivedCommand, OnDerivedCommand)
    ON_COMMAND(kSharedCommand, OnSharedInDerived)
    ON_MESSAGE(kProbeMessage, OnProbeMessage)
END_MESSAGE_MAP()

bool CreateProbe(CWnd& wnd)
{
    // The window is top-level and stays hidden, as WS_VISIBLE is not given.
    return wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, nullptr, nullptr) != FALSE;
}

LRESULT SendCommand(CWnd& wnd, UINT nID)
{
    // With a zero high word and a zero lParam the message looks like a menu choice, not a
    // control's notification.
    return wnd.SendMessage(WM_COMMAND, nID, 0);
}
}

TEST(MessageMap, DerivedAndBaseHandlersAreFoundAlongTheChain)
{
    CDerivedProbeWnd wnd;
    ASSERT_TRUE(CreateProbe(wnd));
    EXPECT_EQ((std::vector<std::string>{ "PreCreateWindow", "derived OnCreate" }), wnd.m_calls);
    // Drops the creation records, so the comparison at the end holds only what is sent from here
    // on.
    wnd.m_calls.clear();

    // The low word is the width and the high word the height, so 120 must reach m_cx and 80 m_cy.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));   // only the base maps it
    EXPECT_EQ(120, wnd.m_cx);
    EXPECT_EQ(80, wnd.m_cy);
    EXPECT_EQ(5, wnd.SendMessage(kProbeMessage, 2, 3));

    SendCommand(wnd, kBaseCommand);
    SendCommand(wnd, kDerivedCommand);
    SendCommand(wnd, kSharedCommand);     // the derived class's entry comes first
    SendCommand(wnd, kUnmappedCommand);
    // A control notification other than a click does not run a command handler.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kBaseCommand, EN_CHANGE), reinterpret_cast<LPARAM>(wnd.m_hWnd));
    // The unmapped command and the EN_CHANGE notification leave no record; the probe message is
    // checked by its result instead.
    EXPECT_EQ((std::vector<std::string>{ "base OnSize", "base command", "derived command", "derived shared" }),
              wnd.m_calls);
}

TEST(MessageMap, CommandUpdateAsksForAHandlerWithoutRunningIt)
{
    // No window is created: the command lookup works on the object's maps alone.
    CDerivedProbeWnd wnd;
    EXPECT_TRUE(wnd.OnCmdMsg(kBaseCommand, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
    EXPECT_TRUE(wnd.OnCmdMsg(kDerivedCommand, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
    EXPECT_FALSE(wnd.OnCmdMsg(kUnmappedCommand, CN_UPDATE_COMMAND_UI, nullptr, nullptr));

    // Given a place for the handler information, OnCmdMsg fills in the target and the map entry
    // and does not call the handler, even for CN_COMMAND.
    AFX_CMDHANDLERINFO info = {};
    EXPECT_TRUE(wnd.OnCmdMsg(kSharedCommand, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&wnd, info.pTarget);
    ASSERT_NE(nullptr, info.pEntry);
    EXPECT_EQ(kSharedCommand, info.pEntry->nID);
    // None of the four queries above has run a handler.
    EXPECT_TRUE(wnd.m_calls.empty());

    // The same call without the information structure does run it, and the derived entry wins over
    // the base one.
    EXPECT_TRUE(wnd.OnCmdMsg(kSharedCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(wnd.OnCmdMsg(kUnmappedCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{ "derived shared" }), wnd.m_calls);
}

TEST(Window, ObjectIsBoundFromCreationToDestruction)
{
    CDerivedProbeWnd wnd;
    ASSERT_TRUE(CreateProbe(wnd));
    // The handle is kept because the object forgets it when the window is destroyed.
    HWND hWnd = wnd.GetSafeHwnd();
    EXPECT_EQ(&wnd, CWnd::FromHandle(hWnd));

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, wnd.GetSafeHwnd());
    EXPECT_TRUE(wnd.m_postNcDestroyCalled);

    // A refusal in PreCreateWindow makes no window and still ends with PostNcDestroy.
    CDerivedProbeWnd refused;
    refused.m_refuseCreation = true;
    EXPECT_FALSE(CreateProbe(refused));
    EXPECT_EQ(nullptr, refused.GetSafeHwnd());
    EXPECT_TRUE(refused.m_postNcDestroyCalled);
    EXPECT_EQ((std::vector<std::string>{ "PreCreateWindow" }), refused.m_calls);
}

TEST(Window, ChildWindowAndBoundControlAreReachable)
{
    CDerivedProbeWnd parent;
    ASSERT_TRUE(CreateProbe(parent));
    CDerivedProbeWnd child;
    RECT rect = { 0, 0, 50, 20 };
    // WS_CHILD is not passed, yet the parent and id checks below need a child window, so Create
    // has to supply that style.
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, rect, &parent, 77));
    EXPECT_EQ(&child, parent.GetDlgItem(77));
    EXPECT_EQ(&parent, child.GetParent());
    EXPECT_EQ(77, child.GetDlgCtrlID());

    // A control made by Windows itself, bound afterwards: its own procedure still works.
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 30, 80, 20, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(78), ::GetModuleHandleW(nullptr), nullptr);
    // For a child window the menu argument of the creation call is its control id, 78, by which
    // SubclassDlgItem finds it.
    ASSERT_NE(nullptr, hEdit);
    CEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(78, &parent));
    EXPECT_EQ(&edit, CWnd::FromHandle(hEdit));
    CEdit second;
    EXPECT_FALSE(second.SubclassDlgItem(78, &parent));     // one object per window
    edit.SetWindowText("42");
    EXPECT_EQ(L"42", WindowText(hEdit));
    // The raw message reaches the edit control's own procedure, which knows the text set through
    // the object.
    EXPECT_EQ(2, ::SendMessageW(hEdit, WM_GETTEXTLENGTH, 0, 0));

    ::DestroyWindow(hEdit);     // the binding ends with the control
    EXPECT_EQ(nullptr, edit.GetSafeHwnd());
}

TEST(Window, TextIsWindows1250OnOurSideAndUnicodeInTheWindow)
{
    CDerivedProbeWnd wnd;
    ASSERT_TRUE(CreateProbe(wnd));

    wnd.SetWindowText("Virtuális Memória: végső, tűrő");
    // Each accented letter is one byte in the narrow text and must become one UTF-16 character
    // here.
    EXPECT_EQ(L"Virtu\u00E1lis Mem\u00F3ria: v\u00E9gs\u0151, t\u0171r\u0151", WindowText(wnd.m_hWnd));

    char buffer[100];
    // The filler shows how far a call writes: here nine letters fill 0 to 8, the zero goes to 9,
    // and 10 must still be 'x'.
    std::memset(buffer, 'x', sizeof(buffer));
    ::SetWindowTextW(wnd.m_hWnd, L"\u0151\u0171123456789");     // eleven characters
    EXPECT_EQ(9, wnd.GetWindowText(buffer, 10));                // at most nine and a zero
    EXPECT_STREQ("őű1234567", buffer);
    EXPECT_EQ('x', buffer[10]);
    // The length is that of the whole text, not of the part that fitted into the buffer.
    EXPECT_EQ(11, wnd.GetWindowTextLength());

    // A buffer of one has room for the zero only, so the text is empty and the count is 0.
    EXPECT_EQ(0, wnd.GetWindowText(buffer, 1));
    EXPECT_STREQ("", buffer);
    buffer[0] = 'x';
    EXPECT_EQ(0, wnd.GetWindowText(buffer, 0));                 // nothing written
    EXPECT_EQ('x', buffer[0]);
}
