// The platform layer's two sources of window contexts, linked in place of its own
// (platform/WindowContexts.cpp): Windows' contexts, or none while failures are due.
#include "FailingDeviceContexts.h"

#include "platform/WindowContexts.h"

namespace
{
int g_nFailing = 0;

bool TakeFailure()
{
    if (g_nFailing <= 0)
        return false;
    --g_nFailing;
    return true;
}
}

void FailNextDeviceContexts(int nCount)
{
    g_nFailing = nCount > 0 ? nCount : 0;
}

HDC AfxGetClientContext(HWND hWnd)
{
    return TakeFailure() ? nullptr : ::GetDC(hWnd);
}

HDC AfxBeginPaintContext(HWND hWnd, PAINTSTRUCT* pPaint)
{
    return TakeFailure() ? nullptr : ::BeginPaint(hWnd, pPaint);
}
