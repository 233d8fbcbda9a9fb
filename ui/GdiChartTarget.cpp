// The chart's primitives on a device context, and its green brush.
#include "ui/GdiChartTarget.h"

// Forwards the chart's drawing to the device context. The destructor's body runs before m_green is
// destroyed, as GDI needs: a brush must not be deleted while selected.
CGdiChartTarget::~CGdiChartTarget()
{
    if (m_hPreviousBrush)
        m_dc.SelectObject(m_hPreviousBrush);
}

void CGdiChartTarget::SelectWhiteBrush()
{
    m_dc.SelectStockObject(WHITE_BRUSH);
}

bool CGdiChartTarget::SelectGreenBrush()
{
    // A second call stops here, so m_hPreviousBrush is never overwritten.
    if (m_green.GetSafeHandle() || !m_green.CreateSolidBrush(RGB(0, 255, 0)))
        return false;
    m_hPreviousBrush = m_dc.SelectObject(&m_green);
    return m_hPreviousBrush != nullptr;
}

void CGdiChartTarget::DrawRectangle(int left, int top, int right, int bottom)
{
    m_dc.Rectangle(left, top, right, bottom);
}

void CGdiChartTarget::WriteText(int x, int y, const char* text)
{
    m_dc.TextOut(x, y, text);
}
