// The chart's primitives drawn with GDI into a device context.
#pragma once

#include "chart/ChartTarget.h"
#include "platform/Gdi.h"

// Owns the green brush of one chart: it is selected out of the context again before it is
// destroyed, at the end of the target's life.
class CGdiChartTarget : public ChartTarget
{
public:
    explicit CGdiChartTarget(CDC& dc) : m_dc(dc), m_hPreviousBrush(nullptr) {}
    ~CGdiChartTarget() override;
    CGdiChartTarget(const CGdiChartTarget&) = delete;
    CGdiChartTarget& operator=(const CGdiChartTarget&) = delete;

    void SelectWhiteBrush() override;
    bool SelectGreenBrush() override;
    void DrawRectangle(int left, int top, int right, int bottom) override;
    void WriteText(int x, int y, const char* text) override;

private:
    CDC& m_dc;
    CBrush m_green;
    HGDIOBJ m_hPreviousBrush;  // what the green brush replaced, while it is selected
};
