// CFrameWnd: creation from resources, layout, command route, menu prompts, accelerators.
#include "platform/FrameWnd.h"

#include <string>

#include "platform/ResourceStrings.h"
#include "platform/StandardIds.h"
#include "platform/StatusBar.h"
#include "platform/TextCodec.h"
#include "platform/WinApp.h"
#include "platform/WndClass.h"

// Builds the main window from one resource id, then keeps its layout, menu item states and status
// text current as messages arrive. Commands and the queries that enable menu items share one
// route, OnCmdMsg, so an item is enabled when its command would find a handler. Prompts from
// string ids and from Windows-1250 texts both end in SetMessagePane. The object deletes itself
// after its window, so it must come from new.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_MENUSELECT()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_hAccelTable(nullptr), m_nIDResource(0)
{
}

CFrameWnd::~CFrameWnd()
{
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          void* /*pContext*/)
{
    // Stored before creation because PreCreateWindow loads the class icon by this id.
    m_nIDResource = nIDResource;
    HINSTANCE hResources = AfxGetResourceHandle();
    std::wstring title = AfxFirstSubstring(AfxLoadStringW(nIDResource));
    HMENU hMenu = ::LoadMenuW(hResources, MAKEINTRESOURCEW(nIDResource));
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;

    if (!CreateExWide(0, nullptr, title.c_str(), dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, hWndParent, hMenu))
    {
        // The object may be gone (PostNcDestroy); a menu that never reached a window is not.
        if (hMenu != nullptr && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // A missing table is no failure: the handle stays null and PreTranslateMessage lets the keys
    // through.
    m_hAccelTable = ::LoadAcceleratorsW(hResources, MAKEINTRESOURCEW(nIDResource));
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
    {
        HICON hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDResource));
        // The background is a system colour index plus one in place of a brush handle, a form
        // Windows accepts for class brushes.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                                           hIcon);
        if (cs.lpszClass == nullptr)
            return FALSE;
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccelTable == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The command goes to the frame even when a child has the focus. Nonzero means the key is used
    // up and must not be dispatched as well.
    return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
}

void CFrameWnd::RecalcLayout()
{
    RECT client = {};
    GetClientRect(&client);

    int statusHeight = 0;
    HWND hStatusBar = nullptr;
    GetDlgItem(AFX_IDW_STATUS_BAR, &hStatusBar);
    if (hStatusBar != nullptr && ::IsWindowVisible(hStatusBar))
    {
        // The status bar control takes its own height and moves itself to the bottom edge.
        ::SendMessageW(hStatusBar, WM_SIZE, 0, 0);
        RECT bar = {};
        ::GetWindowRect(hStatusBar, &bar);
        statusHeight = bar.bottom - bar.top;
    }

    HWND hView = nullptr;
    GetDlgItem(AFX_IDW_PANE_FIRST, &hView);
    if (hView != nullptr)
    {
        // With a client height of 600 and a bar of 22 the view gets 578. A client area lower than
        // the bar would give a negative height, so it stops at 0.
        int viewHeight = client.bottom - statusHeight;
        ::MoveWindow(hView, 0, 0, client.right, viewHeight > 0 ? viewHeight : 0, TRUE);
    }
}

void CFrameWnd::OnSize(UINT nType, int /*cx*/, int /*cy*/)
{
    Default();
    // A minimised window has an empty client area, and laying it out would shrink the view to
    // nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    // No documents to save: the window goes, and with the main window the program.
    DestroyWindow();
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // This test must come first: 0xFFFF also contains the MF_POPUP and MF_SEPARATOR bits, so the
    // next test would blank the pane instead of restoring the idle text.
    if (nFlags == 0xFFFF && hSysMenu == nullptr)
    {
        SetMessageText(AFX_IDS_IDLEMESSAGE);    // the menu has closed
        return;
    }
    // For a pop-up nItemID is a position in the menu, not a command id, so it must not be used to
    // look up a string.
    if ((nFlags & (MF_POPUP | MF_SEPARATOR)) != 0)
    {
        SetMessagePane(L"");
        return;
    }
    UINT nPrompt = nItemID;
    // SC_SIZE (0xF000) gives AFX_IDS_SCSIZE itself, SC_MOVE (0xF010) the string after it, and
    // SC_CLOSE (0xF060) the sixth after it.
    if ((nFlags & MF_SYSMENU) != 0 && nItemID >= 0xF000)
        nPrompt = AFX_IDS_SCSIZE + (nItemID - 0xF000) / 16;    // SC_SIZE, SC_MOVE, ... in steps of 16
    SetMessageText(nPrompt);
}

void CFrameWnd::OnInitMenuPopup(HMENU hPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    // System menu items send WM_SYSCOMMAND and do not use the command route, so the loop below
    // would grey them for want of a handler.
    if (bSysMenu)
    {
        Default();
        return;
    }
    int nCount = ::GetMenuItemCount(hPopupMenu);
    for (int i = 0; i < nCount; ++i)
    {
        UINT nID = ::GetMenuItemID(hPopupMenu, i);
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue;   // separator or nested pop-up
        BOOL bEnable = OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, nullptr, nullptr);
        ::EnableMenuItem(hPopupMenu, static_cast<UINT>(i),
                         MF_BYPOSITION | (bEnable ? MF_ENABLED : MF_GRAYED));
    }
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return 0;
}

void CFrameWnd::SetMessageText(UINT nID)
{
    std::wstring prompt = AfxFirstSubstring(AfxLoadStringW(nID));
    SetMessagePane(prompt.c_str());
}

void CFrameWnd::SetMessageText(const char* lpszText)
{
    std::wstring text = AfxWideFrom1250(lpszText);
    SetMessagePane(text.c_str());
}

void CFrameWnd::SetMessagePane(const wchar_t* lpszText)
{
    // The cast gives null when there is no bar or the child is of another class; the text is then
    // dropped. LoadFrame relies on this for a frame without a status bar.
    CStatusBar* pStatusBar = dynamic_cast<CStatusBar*>(GetDlgItem(AFX_IDW_STATUS_BAR));
    if (pStatusBar != nullptr && pStatusBar->GetCount() > 0)
        pStatusBar->SetPaneText(0, lpszText);
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}
