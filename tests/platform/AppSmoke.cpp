// A whole GUI program on the layer: the entry point in the library starts the global
// application, whose frame closes itself through ID_APP_EXIT. Exit code 0 means the start-up
// and the end went as the program relies on; other codes name what went wrong.
#include <cstring>

#include "platform/Platform.h"
#include "res/resource.h"
#include "PlatformTestIds.h"

namespace
{
const UINT kIndicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };

class CSmokeFrame : public CFrameWnd
{
public:
    CStatusBar m_wndStatusBar;
    CWnd m_wndView;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        RECT empty = { 0, 0, 0, 0 };
        if (!m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, empty, this, AFX_IDW_PANE_FIRST))
            return -1;
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4))
            return -1;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSmokeFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CSmokeApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        Enable3dControlsStatic();
        SetRegistryKey("Local AppWizard-Generated Applications");
        CSmokeFrame* pFrame = new CSmokeFrame;
        m_pMainWnd = pFrame;
        if (!pFrame->LoadFrame(IDR_PROBE_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
            return FALSE;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        pFrame->PostMessage(WM_COMMAND, ID_APP_EXIT);
        return TRUE;
    }

    int ExitInstance() override
    {
        if (std::strcmp(AfxGetAppName(), "Tarvolen") != 0)
            return 10;      // the name must come from string 57344
        if (m_pMainWnd != nullptr)
            return 11;      // the main window must be gone
        // The key name is recorded and the application's name becomes the profile name.
        if (m_pszRegistryKey == nullptr ||
            std::strcmp(m_pszRegistryKey, "Local AppWizard-Generated Applications") != 0 ||
            m_pszProfileName == nullptr || std::strcmp(m_pszProfileName, "Tarvolen") != 0)
            return 12;
        return CWinApp::ExitInstance();
    }
};

CSmokeApp theApp;
}
