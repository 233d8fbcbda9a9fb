// CStatusBar over msctls_statusbar32: panes, their widths and the key indicators.
#include "platform/StatusBar.h"

#include <commctrl.h>

#include "platform/Gdi.h"
#include "platform/ResourceException.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

namespace
{
// Space left and right of an indicator's text inside its pane, in pixels.
const int kIndicatorPadding = 6;

// The lock key whose toggle state an indicator shows; 0 for other ids.
int LockKeyOf(UINT nID)
{
    switch (nID)
    {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM:  return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default:                return 0;
    }
}
}

BEGIN_MESSAGE_MAP(CStatusBar, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&controls);

    // The low word holds the frame layer's placement bits, which mean other things to the
    // control: keep only the window styles, and let the control align itself at the bottom.
    DWORD style = (dwStyle & 0xFFFF0000UL) | CCS_BOTTOM;
    if ((pParentWnd->GetStyle() & WS_THICKFRAME) != 0)
        style |= SBARS_SIZEGRIP;
    return CreateExWide(0, STATUSCLASSNAMEW, L"", style, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    std::vector<Pane> panes;
    for (int i = 0; i < nIDCount; ++i)
    {
        Pane pane = { lpIDArray[i], std::wstring(), 0, std::wstring() };
        if (pane.nID != ID_SEPARATOR)
        {
            if (!AfxLoadString(pane.nID, pane.indicator))
                return FALSE;
            pane.cxWidth = MeasureText(pane.indicator) + 2 * kIndicatorPadding;
        }
        panes.push_back(pane);
    }
    m_panes = panes;
    UpdatePartWidths();
    for (int i = 0; i < GetCount(); ++i)
        SetPaneText(i, L"");
    UpdateIndicators();
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText)
{
    std::wstring text = AfxWideFrom1250(lpszNewText);
    return SetPaneText(nIndex, text.c_str());
}

BOOL CStatusBar::SetPaneText(int nIndex, const wchar_t* lpszNewText)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.shown = lpszNewText != nullptr ? lpszNewText : L"";
    // The message pane (a separator) is drawn without a border.
    WPARAM part = static_cast<WPARAM>(nIndex) | (pane.nID == ID_SEPARATOR ? SBT_NOBORDERS : 0);
    return SendMessage(SB_SETTEXTW, part, reinterpret_cast<LPARAM>(pane.shown.c_str())) != 0;
}

void CStatusBar::UpdateIndicators()
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        if (pane.nID == ID_SEPARATOR)
            continue;
        int nKey = LockKeyOf(pane.nID);
        bool on = nKey != 0 && (::GetKeyState(nKey) & 1) != 0;
        const std::wstring& text = on ? pane.indicator : std::wstring();
        if (text != pane.shown)
            SetPaneText(i, text.c_str());
    }
}

void CStatusBar::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
    UpdatePartWidths();
}

LRESULT CStatusBar::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    UpdateIndicators();
    return 0;
}

void CStatusBar::UpdatePartWidths()
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    RECT client = {};
    GetClientRect(&client);

    // Indicators keep their widths at the right; separators share what is left (the
    // program has one, the message pane). The size grip stays clear of the last pane.
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes)
    {
        if (pane.nID == ID_SEPARATOR)
            ++stretching;
        else
            fixed += pane.cxWidth;
    }
    if ((GetStyle() & SBARS_SIZEGRIP) != 0)
        fixed += ::GetSystemMetrics(SM_CXVSCROLL);
    int spare = client.right - fixed;
    int stretchWidth = stretching > 0 && spare > 0 ? spare / stretching : 0;

    std::vector<int> rightEdges;
    int right = 0;
    for (const Pane& pane : m_panes)
    {
        right += pane.nID == ID_SEPARATOR ? stretchWidth : pane.cxWidth;
        rightEdges.push_back(right);
    }
    rightEdges.back() = -1;     // the last pane reaches the right edge
    SendMessage(SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
}

int CStatusBar::MeasureText(const std::wstring& text)
{
    // Laying out the status bar must not end the frame's creation or a size change: without
    // a context the width is estimated.
    try
    {
        CClientDC dc(this);
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        CGdiSelection useFont(dc, hFont);   // nothing selected for the system font (null)
        return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    }
    catch (const CResourceException&)
    {
        return 8 * static_cast<int>(text.size());
    }
}
