// The platform tests' application object: one command of its own and a hook into OnIdle.
#pragma once

#include <functional>

#include "platform/WinApp.h"

class CProbeApp : public CWinApp
{
public:
    int m_nAppCommands = 0;
    int m_nIdleCalls = 0;
    std::function<void()> m_onFirstIdle;    // run at the first OnIdle call, then dropped

    BOOL OnIdle(LONG lCount) override;

protected:
    void OnAppCommand();
    DECLARE_MESSAGE_MAP()
};

extern CProbeApp theProbeApp;
