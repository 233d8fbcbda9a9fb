// Helpers for tests that open windows: a watchdog, a driver for modal dialogs and boxes,
// and plain access to their controls.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>

// A wait's limit on this machine: what it takes natively times how many times slower the test
// programs run here (the build's time scale; about 10 under user-mode emulation). Waits return
// as soon as their event comes; the limit only decides when a missing event is a failure.
DWORD ScaledTimeout(DWORD nativeMs);

// Ends the process (exit code 3, with a line on stderr) once this many seconds (scaled as
// above) have passed, so that a dialog nobody answers cannot hang the run. Later calls change
// nothing.
bool StartWatchdog(unsigned seconds);
// The started program that the watchdog ends first, so that it cannot outlive the run (null:
// none).
void WatchChildProcess(HANDLE hProcess);

// Sees every dialog and message box (window class #32770) that becomes active on this
// thread while the driver exists, once each, and hands it to the handler. The handler may
// fill in fields and press buttons; it runs inside the dialog's own modal loop.
class DialogDriver
{
public:
    explicit DialogDriver(std::function<void(HWND)> onDialog);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    int Count() const { return m_count; }

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);

    std::function<void(HWND)> m_onDialog;
    std::set<HWND> m_seen;
    HHOOK m_hHook;
    int m_count;
    DialogDriver* m_pPrevious;
};

std::wstring WindowText(HWND hWnd);
std::wstring ItemText(HWND hDlg, int nID);
void SetItemText(HWND hDlg, int nID, const std::wstring& text);
// As a click does: WM_COMMAND with BN_CLICKED from the button.
void ClickButton(HWND hDlg, int nID);
// Dispatches whatever is waiting in this thread's queue.
void PumpMessages();

// True when the tests run under Wine (its ntdll exports wine_get_version).
bool RunningUnderWine();
