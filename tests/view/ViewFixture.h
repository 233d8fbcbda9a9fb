// A running main frame with its view, made by the program's own start-up code.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "ui/BenchApp.h"
#include "ui/MainFrame.h"

extern CBenchApp theApp;

class ViewFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes and shows the main frame; the application's own start-up unless a fixture says
    // otherwise. False if the frame did not come up.
    virtual bool StartFrame();

    // Gives the view a client area of exactly cx by cy pixels.
    void SetViewClientSize(int cx, int cy);
    // Asserts that the view's client area, as Windows and the view itself count it, is cx by cy.
    void AssertViewClientSize(int cx, int cy);
    // Fills the table as a completed test of `mode` would.
    void SetTable(int mode, const std::initializer_list<float>& rates);
    // Runs a command as the menu does, to its end (dialogs are answered by a DialogDriver).
    void Command(UINT id);
    COLORREF Pixel(int x, int y);
    // Invalidates the whole view and has it painted at once.
    void Repaint();
    // True while part of the view still waits for a WM_PAINT.
    bool PaintPending();
    // True while a modal dialog or box of the frame is open (it keeps the frame disabled).
    bool ModalOpen();

    CMainFrame* m_pFrame = nullptr;
    CBenchView* m_pView = nullptr;
};
