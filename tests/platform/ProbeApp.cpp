// The platform tests' application object.
#include "ProbeApp.h"

#include "PlatformTestIds.h"

// The shared application object, which counts idle calls and its own command for the tests.
CProbeApp theProbeApp;

BEGIN_MESSAGE_MAP(CProbeApp, CWinApp)
    ON_COMMAND(ID_PROBE_APP_COMMAND, OnAppCommand)
END_MESSAGE_MAP()

BOOL CProbeApp::OnIdle(LONG lCount)
{
    ++m_nIdleCalls;
    if (m_onFirstIdle)
    {
        // Copied and cleared before the call, so a hook set by the action survives.
        std::function<void()> action = m_onFirstIdle;
        m_onFirstIdle = nullptr;
        action();
    }
    return CWinApp::OnIdle(lCount);
}

void CProbeApp::OnAppCommand()
{
    ++m_nAppCommands;
}
