// The application's start-up and its About command.
#include "ui/BenchApp.h"

#include "engine/MeasurementServices.h"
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

    // The measurements' clock, heap and CPUID are the system's. The object holds nothing,
    // so one serves the frame for as long as the program runs.
    static SystemServices services;
    CMainFrame* pFrame = new CMainFrame(services);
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
