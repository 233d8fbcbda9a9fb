// CFrameWnd: the main window with menu, accelerators, status bar and one view, which it lays
// out, routes commands through and keeps the status bar's message pane for.
#pragma once

#include <windows.h>

#include "platform/Wnd.h"

// Frame style: add the document name to the title (there is none here, so the title stays).
#define FWS_ADDTOTITLE      0x00008000L

// Status bar style bits: placed along the bottom, with a border on its top edge.
#define CBRS_ALIGN_BOTTOM   0x8000L
#define CBRS_BORDER_TOP     0x0200L
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

class CFrameWnd : public CWnd
{
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame from resource nIDResource: the title is string nIDResource up to
    // its first "\n", the menu and the accelerator table carry the same id, the position
    // and size are Windows' choice (CW_USEDEFAULT). PreCreateWindow runs first, OnCreate
    // during creation; then the message pane shows "Ready" (string 57345). pContext is not
    // used (there are no documents). FALSE on failure; the object has then deleted itself.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, void* pContext = nullptr);

    // Without a class name: a class with CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, the arrow
    // cursor, the window colour and the icon nIDResource. Adds WS_EX_CLIENTEDGE.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The frame's own maps, then the application's. TRUE when one of them had the command.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Translates the frame's accelerators; a translated key is consumed.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The status bar (child AFX_IDW_STATUS_BAR) along the bottom, the child with id
    // AFX_IDW_PANE_FIRST over the rest of the client area.
    virtual void RecalcLayout();

    // Text of the status bar's message pane: string nID up to its first "\n" (empty when
    // there is no such string), or a Windows-1250 text.
    void SetMessageText(UINT nID);
    void SetMessageText(const char* lpszText);

    HACCEL m_hAccelTable;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    // A highlighted menu item shows its prompt; a closed menu shows "Ready" again.
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    // Enables each item of a pop-up that has a handler on the command route, greys others.
    void OnInitMenuPopup(HMENU hPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);

    // The frame object deletes itself once its window is gone.
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void SetMessagePane(const wchar_t* lpszText);

    UINT m_nIDResource;
};
