// Process-wide state of the window procedure: the window being created and the message being
// handled. One copy for the whole process, not per thread: this program's windows all live on
// its one user-interface thread, and no other thread may create or handle a bound window.
#pragma once

#include <windows.h>

class CWnd;

struct AfxProcessWndState
{
    CWnd* pWndInit = nullptr;   // the object whose CreateWindowExW call is under way
    MSG current = {};           // the message whose handler runs now (for CWnd::Default)
};

// The one state of the process.
AfxProcessWndState& AfxGetProcessWndState();
