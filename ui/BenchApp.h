// CBenchApp: the application object; starts the main frame.
#pragma once

#include "platform/WinApp.h"

class CBenchApp : public CWinApp
{
public:
    CBenchApp();
    ~CBenchApp() override;

    // Called once at start-up: creates and shows the main frame.
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
    // Called for "About Tarvolen...": shows the About box.
    void OnAppAbout();
};
