#include "ui/BenchApp.h"

#include "platform/MessageMap.h"
#include "res/resource.h"
#include "ui/AboutBox.h"
#include "ui/MainFrame.h"

BEGIN_MESSAGE_MAP(CBenchApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CBenchApp::CBenchApp() {}

CBenchApp::~CBenchApp() {}

BOOL CBenchApp::InitInstance()
{
    Enable3dControlsStatic();
    SetRegistryKey("Local AppWizard-Generated Applications");  // recorded; nothing is stored

    CMainFrame* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    // Should the frame not come up, the program ends at once; the frame deletes its object.
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}

void CBenchApp::OnAppAbout()
{
    CAboutBox aboutBox;
    aboutBox.DoModal();
}
