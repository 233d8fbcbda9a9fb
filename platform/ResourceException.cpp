// Raising and answering the resource failure.
#include "platform/ResourceException.h"

#include "platform/TextCodec.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

const wchar_t kAfxResourceFailureText[] = L"A required resource was unavailable.";

void AfxThrowResourceException()
{
    throw CResourceException();
}

LRESULT AfxProcessWndProcException(HWND hWnd, UINT nMessage)
{
    if (nMessage == WM_PAINT)
    {
        // Nothing was drawn; without this the window would be asked to paint again at once.
        ::ValidateRect(hWnd, nullptr);
        return 0;
    }
    if (nMessage == WM_CREATE)
        return -1;

    // The box belongs to the main window when there is one, else to this window's top level.
    HWND hOwner = nullptr;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && ::IsWindow(pMainWnd->GetSafeHwnd()))
        hOwner = pMainWnd->GetSafeHwnd();
    else if (::IsWindow(hWnd))
        hOwner = ::GetAncestor(hWnd, GA_ROOT);
    std::wstring caption = AfxWideFrom1250(AfxGetAppName());
    ::MessageBoxW(hOwner, kAfxResourceFailureText, caption.c_str(), MB_OK | MB_ICONSTOP);
    return 0;
}
