// The fixture of the e2e tests: a freshly started Tarvolen with its view at a known client
// size, waits on what the view shows, and screenshots kept per ANSI code page.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProgramUnderTest.h"
#include "ScreenPicture.h"

// The folder for this run's screenshots: <build>/e2e-screenshots/cp<ANSI code page>.
std::wstring ScreenshotFolder();
// Saves name.bmp there; failures only print a note (screenshots are for people).
void SaveScreenshot(const std::wstring& name, const ScreenPicture& picture);
// A capture of the screen rectangle once two captures in a row agree: a window that has
// just appeared may reach the screen in parts.
ScreenPicture SettledCapture(const RECT& screenRect);
// The same for a whole window.
ScreenPicture SettledCapture(HWND hWnd);

class ProgramTest : public testing::Test
{
protected:
    // The view's client size in every test unless it says otherwise.
    static const int kViewWidth = 640;
    static const int kViewHeight = 400;

    void SetUp() override;
    void TearDown() override;

    // Waits until the program has painted what needed painting, then captures the view
    // until the picture passes the check and stays the same from one capture to the next,
    // or the time is up; returns the last capture either way. (A drawing may reach the
    // screen a little after the handler, and in parts.)
    ScreenPicture WaitForView(const std::function<bool(const ScreenPicture&)>& accept,
                              DWORD timeoutMs = 5000) const;
    // Posts a command and waits for the dialog or message box with this caption.
    HWND OpenWithCommand(UINT nID, const std::wstring& caption);
    // Ends the program through its Exit command; expects exit code 0.
    void ExitProgram();
    // Waits for the program to end by itself; expects exit code 0.
    void ExpectExitWithCodeZero();

    ProgramUnderTest program;
};
