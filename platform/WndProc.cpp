// The one window procedure of all bound windows: finds the object, dispatches, and keeps
// every exception on this side of Windows.
#include "platform/Wnd.h"

#include "platform/ResourceException.h"
#include "platform/WndState.h"

AfxProcessWndState& AfxGetProcessWndState()
{
    static AfxProcessWndState state;
    return state;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    AfxProcessWndState& state = AfxGetProcessWndState();
    if (nMessage == WM_NCCREATE)
    {
        // CWnd::CreateExWide passed the object as the creation parameter.
        const CREATESTRUCTW* pcs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        CWnd* pWndInit = static_cast<CWnd*>(pcs->lpCreateParams);
        if (pWndInit != nullptr && pWndInit == state.pWndInit)
        {
            state.pWndInit = nullptr;
            pWndInit->Attach(hWnd);
        }
    }

    CWnd* pWnd = reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);   // before WM_NCCREATE

    const MSG saved = state.current;
    state.current.hwnd = hWnd;
    state.current.message = nMessage;
    state.current.wParam = wParam;
    state.current.lParam = lParam;

    LRESULT lResult = 0;
    try
    {
        if (nMessage == WM_NCDESTROY)
        {
            lResult = pWnd->DefWindowProc(nMessage, wParam, lParam);
            pWnd->DetachAfterNcDestroy();   // may delete the object
        }
        else
        {
            lResult = pWnd->WindowProc(nMessage, wParam, lParam);
        }
    }
    catch (...)
    {
        // The handler's remaining work is skipped; see AfxProcessWndProcException.
        lResult = AfxProcessWndProcException(hWnd, nMessage);
    }

    state.current = saved;
    return lResult;
}
