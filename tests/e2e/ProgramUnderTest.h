// Starts Tarvolen.exe as a separate process and drives it from outside, as a user would:
// its windows are found by process id, commands are posted to the frame, dialogs and
// message boxes are read and answered with (cross-process) window messages.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls the condition every few milliseconds until it holds or the time is up. Every time
// limit of this file is the native one; it is scaled for this machine (ScaledTimeout).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// ---- Windows of any process -------------------------------------------------------------

// WM_GETTEXT, answered by the window's own thread (edits and status bars included); empty
// if the window does not answer within a few seconds.
std::wstring TextOf(HWND hWnd);
// WM_SETTEXT; false if the window did not take it.
bool SetTextOf(HWND hWnd, const std::wstring& text);
std::wstring ClassOf(HWND hWnd);
// The visible child windows, in z-order (for a dialog: template order).
std::vector<HWND> VisibleChildrenOf(HWND hWnd);
// The texts of the visible children.
std::vector<std::wstring> ChildTextsOf(HWND hWnd);
// A click on a dialog's button as the dialog sees it: WM_COMMAND with BN_CLICKED, sent and
// handled before this returns. False if the dialog did not answer in time.
bool PressButton(HWND hDlg, int nID);
// The window's rectangle in screen coordinates.
RECT ScreenRectOf(HWND hWnd);

// ---- The program ------------------------------------------------------------------------

// A path as the build wrote it, in Windows form: a Unix path is reached through Wine's
// drive Z:.
std::wstring WindowsPathFromBuild(const char* built);
// The program file as the build put it.
std::wstring TarvolenExePath();

class ProgramUnderTest
{
public:
    ProgramUnderTest();
    ~ProgramUnderTest();    // ends the program if it still runs
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // Starts the program and waits until its frame is visible; false if it did not come up.
    bool Start();
    // Ends the process unless it has ended already.
    void Terminate();

    DWORD ProcessId() const { return m_processId; }
    HWND Frame() const { return m_hFrame; }
    HWND View() const;          // the frame's child AFX_IDW_PANE_FIRST
    HWND StatusBar() const;     // the frame's child AFX_IDW_STATUS_BAR

    // Visible top-level windows of the process.
    std::vector<HWND> TopLevelWindows() const;
    // A visible dialog or message box (class #32770) of the process with this caption,
    // waited for; null if none came.
    HWND WaitForDialog(const std::wstring& caption, DWORD timeoutMs = 10000) const;
    // Any visible dialog or message box of the process (null if there is none).
    HWND AnyDialog() const;
    // A visible menu pop-up (class #32768) of the process, or null.
    HWND MenuPopup() const;

    // A menu command as the menu sends it; returns at once.
    void PostCommand(UINT nID) const;
    // A key press as the thread's message loop (or a menu loop) reads it.
    void PostKey(UINT vk) const;
    // True once the program's thread handles messages again (no test is running and no
    // handler is busy); false if it did not within the time.
    bool WaitUntilIdle(DWORD timeoutMs = 20000) const;
    // Text of the status bar's message pane.
    std::wstring StatusText() const;

    // Resizes the frame so that the view's client area is cx by cy pixels.
    bool SetViewClientSize(int cx, int cy);
    SIZE ViewClientSize() const;
    // Invalidates the whole view (as a window uncovered) and waits for the repaint.
    bool RepaintView() const;
    // Waits until the program has painted whatever needed painting.
    bool WaitUntilPainted() const;

    // Waits for the process to end; true with its exit code if it did.
    bool WaitForExit(DWORD timeoutMs, DWORD* pExitCode);
    bool Running() const;

private:
    HWND FindFrame() const;

    HANDLE m_hProcess;
    HANDLE m_hJob;
    DWORD m_processId;
    HWND m_hFrame;
};
