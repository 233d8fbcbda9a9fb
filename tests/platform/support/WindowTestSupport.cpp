// Watchdog thread and WH_CBT dialog driver for the window tests.
#include "WindowTestSupport.h"

#include <atomic>
#include <cstdio>

namespace
{
// Top of a stack of drivers linked through m_pPrevious. The hook procedure is static and finds its
// driver only here.
DialogDriver* g_pActiveDriver = nullptr;
// Atomic because the watchdog thread reads it while another thread may store it.
std::atomic<HANDLE> g_hChild{nullptr};

DWORD WINAPI WatchdogThread(LPVOID parameter)
{
    // The number travels in the pointer value itself, so nothing has to be kept alive for the
    // thread.
    DWORD seconds = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(parameter));
    ::Sleep(seconds * 1000);
    std::fprintf(stderr, "watchdog: no end after %lu s (a window nobody answered?)\n",
                 static_cast<unsigned long>(seconds));
    std::fflush(stderr);
    // The child goes first, since ending this process also ends this thread.
    if (HANDLE hChild = g_hChild.load())
        ::TerminateProcess(hChild, 3);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return 0;
}
}

#ifndef TARVOLEN_TIME_SCALE
#define TARVOLEN_TIME_SCALE 1
#endif

DWORD ScaledTimeout(DWORD nativeMs)
{
    return nativeMs * TARVOLEN_TIME_SCALE;
}

bool StartWatchdog(unsigned seconds)
{
    seconds *= TARVOLEN_TIME_SCALE;
    static HANDLE hThread = nullptr;
    // Only the first successful call starts a thread, so its limit stands: 60 seconds at a time
    // scale of 10 make 600.
    if (hThread == nullptr)
        hThread = ::CreateThread(nullptr, 0, &WatchdogThread,
                                 reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(seconds)), 0, nullptr);
    return hThread != nullptr;
}

void WatchChildProcess(HANDLE hProcess)
{
    g_hChild.store(hProcess);
}

// m_pPrevious takes the driver active until now, before the body replaces it. Nested drivers must
// therefore end in reverse order, as locals do.
DialogDriver::DialogDriver(std::function<void(HWND)> onDialog)
    : m_onDialog(std::move(onDialog)), m_hHook(nullptr), m_count(0), m_pPrevious(g_pActiveDriver)
{
    g_pActiveDriver = this;
    m_hHook = ::SetWindowsHookExW(WH_CBT, &DialogDriver::CbtProc, nullptr, ::GetCurrentThreadId());
}

DialogDriver::~DialogDriver()
{
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
    g_pActiveDriver = m_pPrevious;
}

LRESULT CALLBACK DialogDriver::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    DialogDriver* pDriver = g_pActiveDriver;
    if (nCode == HCBT_ACTIVATE && pDriver != nullptr)
    {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        ::GetClassNameW(hWnd, className, 16);
        // A window can be activated repeatedly; insert reports true only the first time. The
        // handle is entered before the handler runs, so an activation during the handler, or a
        // nested driver's second hook, does not count it again.
        if (std::wstring(className) == L"#32770" && pDriver->m_seen.insert(hWnd).second)
        {
            ++pDriver->m_count;
            pDriver->m_onDialog(hWnd);
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

std::wstring WindowText(HWND hWnd)
{
    int length = ::GetWindowTextLengthW(hWnd);
    // One extra place for the terminating null: a text of 2 letters needs 3. The resize below cuts
    // back to the letters actually copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    length = ::GetWindowTextW(hWnd, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring ItemText(HWND hDlg, int nID)
{
    return WindowText(::GetDlgItem(hDlg, nID));
}

void SetItemText(HWND hDlg, int nID, const std::wstring& text)
{
    ::SetDlgItemTextW(hDlg, nID, text.c_str());
}

void ClickButton(HWND hDlg, int nID)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, nID)));
}

void PumpMessages()
{
    MSG msg;
    // PeekMessageW returns at once when the queue is empty, so this ends where GetMessageW would
    // wait.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool RunningUnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
