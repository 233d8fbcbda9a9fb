// CStatusBar: the common status bar control with a message pane and key indicator panes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/FrameWnd.h"
#include "platform/StandardIds.h"

class CStatusBar : public CWnd
{
public:
    CStatusBar();

    // The control as a child of pParentWnd. Style bits of the frame layer (CBRS_...) only
    // place it: it always sits along the bottom, with a size grip when the parent can be
    // resized. FALSE on failure.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id: ID_SEPARATOR makes the stretching message pane without a border;
    // any other id is an indicator as wide as its string's text. FALSE if the string of an
    // indicator cannot be loaded.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    BOOL SetPaneText(int nIndex, const char* lpszNewText);
    BOOL SetPaneText(int nIndex, const wchar_t* lpszNewText);

    // Caps Lock, Num Lock and Scroll Lock panes show their text while the key is toggled
    // on, else nothing. Called when the message loop goes idle.
    void UpdateIndicators();

protected:
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct Pane
    {
        UINT nID;
        std::wstring indicator;     // the indicator's text from the string table
        int cxWidth;                // indicator panes: width in pixels
        std::wstring shown;         // the text on display
    };

    void UpdatePartWidths();
    int MeasureText(const std::wstring& text);

    std::vector<Pane> m_panes;
};
