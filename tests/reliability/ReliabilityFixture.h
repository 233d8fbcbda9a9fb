// The running frame and view of the view tests, with what the reliability tests add: the view
// sized to any client size, test commands answered with given values, a table of leftovers
// and a count of what the process holds.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "ViewFixture.h"
#include "tests/support/FakeServices.h"

// What the process holds: GDI objects and device contexts of the platform layer, GDI handles
// (Windows' count, or Wine's handle table), USER handles as Windows counts them (0 under
// Wine), the process's windows, and its private memory.
struct ResourceCount
{
    long gdiObjects;
    long deviceContexts;
    DWORD gdiHandles;
    DWORD userHandles;
    int windows;
    SIZE_T privateBytes;

    static ResourceCount Now();
};
std::ostream& operator<<(std::ostream& out, const ResourceCount& count);

// Private memory that may come and go between two counts without anything leaking: Wine's
// heaps and font caches grow in steps of their own.
const SIZE_T kPrivateMemoryTolerance = SIZE_T(1) << 20;

// Every count the same as before, private memory within the tolerance.
::testing::AssertionResult SameResources(const ResourceCount& before, const ResourceCount& after);

class ReliabilityFixture : public ViewFixture
{
protected:
    // The frame as the application starts it, with m_services in place of the system's.
    bool StartFrame() override;

    // The view's clock, heap and MMX answer: the system's until a test scripts a failure.
    FakeServices m_services;

    // Sizes the view window itself, so that its client area is exactly cx by cy pixels, 0
    // included (the frame cannot be made that small).
    void SizeViewClient(int cx, int cy);

    // Runs a test command to its end, its dialog or question answered with these values.
    // The values must be ones the dialog accepts.
    void RunSweep(int startMB, int endMB, int stepMB);
    void RunCache(int l1KB, int l2KB);
    void RunTransferWidth(bool allowMmx);

    // What came of a parameter dialog answered with OK: the dialogs and boxes that came up,
    // and whether the dialog refused the values (it stayed open and was cancelled).
    struct OkAnswer
    {
        int dialogs;
        bool refused;
    };
    // Runs the command with its dialog's fields filled in with these texts and OK pressed.
    OkAnswer AnswerWithOk(UINT command,
                          std::initializer_list<std::pair<int, std::wstring>> fields);

    // The help command's box comes up and goes away when answered: the program still takes
    // commands and runs its message loops.
    bool AnswersHelp();

    // True when the middle of a tallest bar of the table's chart is green: the chart of the
    // table is on screen (the tallest bars always reach from the baseline to y = 5).
    bool TallestBarShown();

    // A hundred bars, as a sweep of a hundred sizes leaves them, with the given rates in turn.
    void SetHundredBars(int mode, std::initializer_list<float> rates);

    // All 100 entries hold a pattern that no test writes; IsLeftover tells whether entry
    // 'index' still holds it, IsWritten whether it holds a test's complete entry.
    void FillTableWithLeftovers();
    bool IsLeftover(int index) const;
    bool IsWritten(int index) const;
};
