// CMainFrame: the main window with its menu, status bar and the benchmark view.
#pragma once

#include "platform/FrameWnd.h"
#include "platform/StatusBar.h"
#include "ui/BenchView.h"

class CMainFrame : public CFrameWnd
{
public:
    // The view's measurements use 'services'; they must outlive the frame.
    explicit CMainFrame(MeasurementServices& services);
    ~CMainFrame() override;

    // Offers every command to the view first, then to the frame's and the application's maps.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CStatusBar m_wndStatusBar;
    CBenchView m_wndView;

protected:
    DECLARE_MESSAGE_MAP()

    // No sunken client edge (the view draws its own) and a class without an icon.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Called during creation: the view as the first pane, then the status bar.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Called when the frame gets the keyboard focus: it goes on to the view.
    void OnSetFocus(CWnd* pOldWnd);
};
