// CBenchView: the child window that shows the title screen, runs the three tests from their
// commands and draws the bar chart of the last one.
#pragma once

#include "engine/MeasurementServices.h"
#include "engine/program/ResultTable.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"
#include "ui/CacheSizeDlg.h"
#include "ui/VirtualMemoryDlg.h"

// What the view shows (m_nMode).
enum
{
    kModeTitle = 0,
    kModeVirtualMemory = 1,
    kModeCache = 2,
    kModeTransferWidth = 3,
};

class CBenchView : public CWnd
{
public:
    // 'services' give the three tests their clock, heap and processor features; they must
    // outlive the view.
    explicit CBenchView(MeasurementServices& services);
    ~CBenchView() override;

    CCacheSizeDlg m_dlgCache;
    char m_szLine[100];                     // scratch line: sweep rows, chart labels
    int m_cyClient;                         // client size from the last WM_SIZE
    int m_cxClient;
    int m_nResults;                         // valid entries of m_results
    CResultEntry m_results[kResultCapacity];
    CVirtualMemoryDlg m_dlgVirtual;
    int m_nMode;                            // kModeTitle until the first test completes

    // Clears the client area and draws the result table as a bar chart, through a client-area
    // context of its own; draws nothing at all for an empty table.
    void DrawChart();

protected:
    DECLARE_MESSAGE_MAP()

    // A sunken edge and the view's own class: redrawn whole on every size change.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Called when the client size changes: remembered for painting and the tests.
    void OnSize(UINT nType, int cx, int cy);
    // Called when the window needs painting: the title screen or the chart of the last test.
    void OnPaint();
    // Called for "Virtuális Memória Használata": the sweep dialog, the sweep, the chart.
    void OnTestVirtualMemory();
    // Called for "Cache vs. Központi Memória": the cache size dialog, the test, the chart.
    void OnTestCache();
    // Called for "Adatátviteli szélesség": the MMX question, the test, the chart.
    void OnTestTransferWidth();
    // Called for "Nincs Help": says that there is no help.
    void OnHelpNone();

private:
    void DrawTitleScreen(CDC& dc);
    ResultTable Table() { return ResultTable(m_results, m_nResults); }

    MeasurementServices& m_services;
};
