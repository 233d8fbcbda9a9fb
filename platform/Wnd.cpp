// CWnd: creation, binding to windows, message dispatch, text, geometry and message boxes.
#include "platform/Wnd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/TextCodec.h"
#include "platform/WinApp.h"
#include "platform/WndClass.h"
#include "platform/WndState.h"

// Ties CWnd objects to windows in two ways: AfxWndProc binds a window of its own class while
// CreateWindowExW runs, and a window of another class is subclassed, its former procedure kept in
// m_pfnSuper. FromHandle leads back from the window to the object. A message goes through
// WindowProc and OnWndMsg to a map entry or, for commands, to OnCommand; what is not taken there
// ends in DefWindowProc. DetachAfterNcDestroy breaks the tie.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd()
    : m_hWnd(nullptr), m_pfnSuper(nullptr), m_bOwnsWindow(FALSE)
{
}

CWnd::~CWnd()
{
    // A handle that is dead or now leads to another object is left alone. An owned window goes
    // with the object; a merely subclassed one lives on under its former procedure.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && FromHandle(m_hWnd) == this)
    {
        // The messages of the destruction reach this object as a plain CWnd by now.
        if (m_bOwnsWindow)
            ::DestroyWindow(m_hWnd);
        else
            UnsubclassWindow();
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    // Other code may use the user data for its own purposes, so it is read as a CWnd only under
    // AfxWndProc. A window that has been subclassed again on top of that gives null as well.
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) != AfxWndProc)
        return nullptr;
    return reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

// ---- Creation ---------------------------------------------------------------------------

BOOL CWnd::Create(LPCWSTR lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    hWndParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, const char* lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                    HWND hWndParent, HMENU nIDorHMenu)
{
    std::wstring name = AfxWideFrom1250(lpszWindowName);
    // The conversion turns null into an empty string, so a null name is passed on as null here to
    // keep the difference.
    return CreateExWide(dwExStyle, lpszClassName, lpszWindowName != nullptr ? name.c_str() : nullptr,
                        dwStyle, x, y, nWidth, nHeight, hWndParent, nIDorHMenu);
}

BOOL CWnd::CreateExWide(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                        HWND hWndParent, HMENU nIDorHMenu)
{
    // No PostNcDestroy on this path: the object still has a window, whose own end will bring that
    // call.
    if (m_hWnd != nullptr)
        return FALSE;

    // PreCreateWindow may change these values before the window exists. The creation call takes
    // them from here, except for the last parameter, which is always this object.
    CREATESTRUCTW cs = {};
    cs.lpCreateParams = this;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }

    // AfxWndProc binds the window to the object named here at WM_NCCREATE.
    AfxProcessWndState& state = AfxGetProcessWndState();
    // Creations can nest, as when a WM_CREATE handler makes child windows inside the outer
    // CreateWindowExW call, so the former value is kept and put back.
    CWnd* pPreviousInit = state.pWndInit;
    state.pWndInit = this;
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, this);
    // If the pointer is still in place, AfxWndProc never took it: either creation failed before
    // WM_NCCREATE or the class has another procedure.
    const bool neverBound = state.pWndInit == this;
    state.pWndInit = pPreviousInit;

    if (hWnd == nullptr)
    {
        // A window that got as far as WM_NCCREATE has had its PostNcDestroy already.
        if (neverBound)
            PostNcDestroy();
        return FALSE;
    }
    if (neverBound)
    {
        // A class of another procedure (a common control): bind it now, and own it.
        SubclassWindow(hWnd);
        // Must follow SubclassWindow, which clears the flag. WM_CREATE went to the control's own
        // procedure earlier, so this object's OnCreate does not run for such a window.
        m_bOwnsWindow = TRUE;
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxDefaultWndClass();
    return cs.lpszClass != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

// Links both ways: m_hWnd leads to the window, the user data back to the object for FromHandle.
// Ownership is set here, and SubclassWindow takes it back.
void CWnd::Attach(HWND hWnd)
{
    m_hWnd = hWnd;
    m_bOwnsWindow = TRUE;
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd) || FromHandle(hWnd) != nullptr)
        return FALSE;
    // A handle left over from a window that no longer exists does not stop the object from being
    // bound again.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && FromHandle(m_hWnd) == this)
        return FALSE;

    // The former procedure and the link to the object must be stored before AfxWndProc is
    // installed, since the very next message may need both.
    m_pfnSuper = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    Attach(hWnd);
    m_bOwnsWindow = FALSE;
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || pParent->m_hWnd == nullptr)
        return FALSE;
    // A missing control gives a null handle, which SubclassWindow refuses.
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    // Works only on a subclassed window; one created with AfxWndProc as its class procedure has
    // nothing to go back to.
    if (hWnd == nullptr || m_pfnSuper == nullptr)
        return nullptr;
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return hWnd;
}

void CWnd::DetachAfterNcDestroy()
{
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    m_bOwnsWindow = FALSE;

    // The end of the main window ends the message loop.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this)
    {
        // Cleared first, so that AfxGetMainWnd and idle work no longer reach this object. The 0
        // posted next becomes the exit code in PumpMessage.
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Comes last, with the members already reset, and nothing of the object is used after it.
    PostNcDestroy();
}

void CWnd::PostNcDestroy()
{
}

// ---- Messages ---------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, nMessage, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageW(m_hWnd, nMessage, wParam, lParam);
}

namespace
{
// Carries three values through the one LPARAM of the enumeration callback. It can live on the
// caller's stack because EnumChildWindows returns only when the walk is over.
struct DescendantMessage
{
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

// Windows without an object are skipped, and TRUE is returned for them too, or the walk would end
// there.
BOOL CALLBACK SendToOurWindow(HWND hWnd, LPARAM lParam)
{
    const DescendantMessage* pMessage = reinterpret_cast<const DescendantMessage*>(lParam);
    if (CWnd::FromHandle(hWnd) != nullptr)
        ::SendMessageW(hWnd, pMessage->nMessage, pMessage->wParam, pMessage->lParam);
    return TRUE;
}
}

void CWnd::SendMessageToDescendants(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // EnumChildWindows visits the children's children as well.
    DescendantMessage message = { nMessage, wParam, lParam };
    ::EnumChildWindows(m_hWnd, &SendToOurWindow, reinterpret_cast<LPARAM>(&message));
}

LRESULT CWnd::Default()
{
    // The parameters come from the recorded message, not from the handler, so a handler that
    // alters its arguments does not change what the default procedure sees.
    const MSG& msg = AfxGetProcessWndState().current;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(nMessage, wParam, lParam, &lResult))
        lResult = DefWindowProc(nMessage, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control needs its own procedure here, or it would lose its behaviour.
    // CallWindowProcW is required because the stored value may be a handle rather than a plain
    // address.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, nMessage, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, nMessage, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands are routed by their id instead of being looked up by message number. One that
    // nobody takes returns FALSE and so reaches DefWindowProc.
    if (nMessage == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMessage, 0, 0);
    if (pEntry == nullptr)
        return FALSE;
    *pResult = pEntry->pfnHandler(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus send code 0 and accelerators code 1, both without a control handle.
    UINT nID = LOWORD(wParam);
    // An accelerator's wParam 0x1E141 gives id 0xE141 and code 1. The code is replaced by
    // CN_COMMAND, so one ON_COMMAND entry serves menu and accelerator; a control's notification
    // keeps its own code.
    int nCode = lParam == 0 ? CN_COMMAND : static_cast<int>(HIWORD(wParam));
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

int CWnd::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/)
{
    // The result is passed back because -1 makes Windows give up the creation.
    return static_cast<int>(Default());
}

void CWnd::OnPaint()
{
    // The default handling validates the window; a handler that neither calls it nor begins
    // painting would be sent WM_PAINT over and over.
    Default();
}

void CWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
}

void CWnd::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
}

void CWnd::OnClose()
{
    // The system's default answer to WM_CLOSE is to destroy the window, so a handler keeps the
    // window open by not calling this.
    Default();
}

void CWnd::OnDestroy()
{
    Default();
}

// ---- State and geometry -----------------------------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    // Null if no window had the focus before, but also if the one that had it is not bound to an
    // object.
    return FromHandle(::SetFocus(m_hWnd));
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // Null for a missing control and for one without an object alike; the overload below returns
    // the bare handle and tells them apart.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

// ---- Text -------------------------------------------------------------------------------

void CWnd::SetWindowText(const char* lpszString)
{
    std::wstring text = AfxWideFrom1250(lpszString);
    ::SetWindowTextW(m_hWnd, text.c_str());
}

int CWnd::GetWindowText(char* lpszStringBuf, int nMaxCount) const
{
    if (lpszStringBuf == nullptr || nMaxCount < 1)
        return 0;
    int nLength = ::GetWindowTextLengthW(m_hWnd);
    // One unit more for the zero that GetWindowTextW writes. The length is then taken from that
    // call, since the announced one may be larger than the text.
    std::wstring wide(static_cast<size_t>(nLength) + 1, L'\0');
    nLength = ::GetWindowTextW(m_hWnd, &wide[0], nLength + 1);
    std::string text = Afx1250FromWide(wide.c_str(), nLength);
    // One byte per character in 1250: the limit counts characters as Windows' own does.
    size_t nCopy = std::min(text.size(), static_cast<size_t>(nMaxCount - 1));
    // With room for 5 bytes, "Window" is cut to "Wind" plus the zero, and 4 is returned.
    std::memcpy(lpszStringBuf, text.data(), nCopy);
    lpszStringBuf[nCopy] = '\0';
    return static_cast<int>(nCopy);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    std::wstring text = AfxWideFrom1250(lpszText);
    std::wstring caption = AfxWideFrom1250(lpszCaption != nullptr ? lpszCaption : AfxGetAppName());
    return ::MessageBoxW(m_hWnd, text.c_str(), caption.c_str(), nType);
}
