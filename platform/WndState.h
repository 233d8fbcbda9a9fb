// Per-thread state of the window procedure: the window being created and the message being
// handled. Windows of this program live on its one user-interface thread.
#pragma once

#include <windows.h>

class CWnd;

struct AfxWndState
{
    CWnd* pWndInit = nullptr;   // the object whose CreateWindowExW call is under way
    MSG current = {};           // the message whose handler runs now (for CWnd::Default)
};

AfxWndState& AfxGetWndState();
