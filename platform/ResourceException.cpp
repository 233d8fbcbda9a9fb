// Raising the resource failure, and the boundary where exceptions meet Windows.
#include "platform/ResourceException.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "platform/TextCodec.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

const wchar_t kAfxResourceFailureText[] = L"A required resource was unavailable.";
const wchar_t kAfxInternalErrorText[] = L"An internal error ended the program: ";

namespace
{
// A modal box with the stop icon and the application name as caption. It belongs to the main
// window when there is one, else to this window's top level.
void ShowStopBox(HWND hWnd, const std::wstring& text)
{
    HWND hOwner = nullptr;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && ::IsWindow(pMainWnd->GetSafeHwnd()))
        hOwner = pMainWnd->GetSafeHwnd();
    else if (hWnd != nullptr && ::IsWindow(hWnd))
        hOwner = ::GetAncestor(hWnd, GA_ROOT);
    std::wstring caption = AfxWideFrom1250(AfxGetAppName());
    ::MessageBoxW(hOwner, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
}

// The program has a fault: what it holds can no longer be trusted, so nothing more of it
// runs, not even its destructors. Says what happened on standard error and in a box first.
[[noreturn]] void EndOnInternalError(HWND hWnd, const char* what)
{
    std::fprintf(stderr, "%s: internal error: %s\n", AfxGetAppName(), what);
    std::fflush(stderr);
    ShowStopBox(hWnd, kAfxInternalErrorText + AfxWideFrom1250(what));
    ::TerminateProcess(::GetCurrentProcess(), kAfxInternalErrorExitCode);
    std::abort();  // not reached
}
}

void AfxThrowResourceException()
{
    throw CResourceException();
}

LRESULT AfxProcessWndProcException(HWND hWnd, UINT nMessage)
{
    // Only what the system could not give is answered here; anything else is a fault.
    try
    {
        throw;
    }
    catch (const CResourceException&)
    {
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::exception& e)
    {
        EndOnInternalError(hWnd, e.what());
    }
    catch (...)
    {
        EndOnInternalError(hWnd, "an exception of unknown type");
    }

    if (nMessage == WM_PAINT)
    {
        // Nothing was drawn; without this the window would be asked to paint again at once.
        ::ValidateRect(hWnd, nullptr);
        return 0;
    }
    if (nMessage == WM_CREATE)
        return -1;
    ShowStopBox(hWnd, kAfxResourceFailureText);
    return 0;
}
