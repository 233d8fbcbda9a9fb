// The view: title screen, the three test commands, the chart and the help command.
#include "ui/BenchView.h"

#include "chart/ChartPainter.h"
#include "engine/program/CacheMeasurement.h"
#include "engine/program/TransferWidthMeasurement.h"
#include "engine/program/VirtualMemorySweep.h"
#include "platform/Gdi.h"
#include "platform/MessageMap.h"
#include "platform/WndClass.h"
#include "res/resource.h"
#include "ui/ClientAreaSink.h"
#include "ui/GdiChartTarget.h"
#include "ui/SystemTextFont.h"
#include "ui/TitleScreenLayout.h"

namespace {

// White inside a one-pixel black frame: the stock white brush and the default pen.
void ClearClientArea(CDC& dc, int cx, int cy)
{
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(0, 0, cx, cy);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBenchView, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_COMMAND(ID_TEST_VIRTUAL_MEMORY, OnTestVirtualMemory)
    ON_COMMAND(ID_TEST_CACHE, OnTestCache)
    ON_COMMAND(ID_TEST_TRANSFER_WIDTH, OnTestTransferWidth)
    ON_COMMAND(ID_HELP_NONE, OnHelpNone)
END_MESSAGE_MAP()

// The size and the count are read only after WM_SIZE and a completed test have set them;
// zero is a safe start all the same. The entries are left as they are.
CBenchView::CBenchView(MeasurementServices& services)
    : m_dlgCache(nullptr), m_szLine(), m_cyClient(0), m_cxClient(0), m_nResults(0),
      m_dlgVirtual(nullptr), m_nMode(kModeTitle), m_services(services)
{
}

CBenchView::~CBenchView() {}

BOOL CBenchView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                       ::LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
    return TRUE;
}

void CBenchView::OnSize(UINT /*nType*/, int cx, int cy)
{
    Default();
    m_cxClient = cx;
    m_cyClient = cy;
}

void CBenchView::OnPaint()
{
    CPaintDC dc(this);  // validates the update region, also when nothing is drawn
    if (m_cxClient == 0 || m_cyClient == 0)
        return;
    if (m_nMode == kModeTitle)
        DrawTitleScreen(dc);
    else
        DrawChart();  // through its own context, over the whole client area
}

void CBenchView::DrawTitleScreen(CDC& dc)
{
    const TitleScreenLayout layout = ComputeTitleScreenLayout(m_cxClient, m_cyClient);

    dc.SetTextAlign(TA_CENTER);
    // Every other field zero: character set 0, and the font mapper chooses the face. The
    // five lines hold no ő or ű, which would need the Central European character set.
    LOGFONTW logFont = {};
    logFont.lfHeight = layout.fontHeight;
    logFont.lfWidth = layout.fontWidth;

    // Without the font the lines are drawn in the context's current font.
    CFont font;
    font.CreateFontIndirect(&logFont);
    CGdiSelection useFont(dc, font);
    for (const TitleLine& line : layout.lines)
        dc.TextOut(layout.x, line.y, line.text);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
}

void CBenchView::DrawChart()
{
    CClientDC dc(this);
    if (m_nResults == 0)
        return;
    CSystemTextFont textFont(dc);
    CGdiChartTarget target(dc);
    PaintChart(target, m_cxClient, m_cyClient, m_results, m_nResults, m_szLine);
}

void CBenchView::OnTestTransferWidth()
{
    CClientDC dc(this);
    CSystemTextFont textFont(dc);
    // Asked before the clearing: until it is answered the view shows what it showed.
    const bool allowMmx =
        MessageBox("Használhatok MMX-et(persze ha van)?", "Kérdés", MB_YESNO) == IDYES;
    ClearClientArea(dc, m_cxClient, m_cyClient);

    CClientAreaSink sink(dc);
    ResultTable table = Table();
    RunTransferWidthTest(table, allowMmx, sink, m_services);
    DrawChart();
    m_nMode = kModeTransferWidth;  // only after the chart is drawn
}

void CBenchView::OnTestCache()
{
    CClientDC dc(this);
    CSystemTextFont textFont(dc);
    // Cleared before the dialog, so the clearing stands when the dialog is cancelled.
    ClearClientArea(dc, m_cxClient, m_cyClient);
    if (m_dlgCache.DoModal() != IDOK)
        return;

    CClientAreaSink sink(dc);
    ResultTable table = Table();
    RunCacheTest(table, m_dlgCache.m_nL1KB, m_dlgCache.m_nL2KB, sink, m_services);
    DrawChart();
    m_nMode = kModeCache;
}

void CBenchView::OnTestVirtualMemory()
{
    CClientDC dc(this);
    CSystemTextFont textFont(dc);
    ClearClientArea(dc, m_cxClient, m_cyClient);
    if (m_dlgVirtual.DoModal() != IDOK)
        return;

    CClientAreaSink sink(dc);
    ResultTable table = Table();
    RunVirtualMemorySweep(table, m_dlgVirtual.m_nStartMB, m_dlgVirtual.m_nEndMB,
                          m_dlgVirtual.m_nStepMB, sink, m_szLine, m_services);
    DrawChart();  // nothing for a sweep that measured no size
    m_nMode = kModeVirtualMemory;
}

void CBenchView::OnHelpNone()
{
    MessageBox("Az User megpróbált Helpet kérni, amikor nincs!", "User nem tud olvasni ERROR!",
               MB_ICONERROR | MB_OK);
}
