// Drawing: the window program's chart with 100 bars and 1001 axis labels, painted into a
// memory device context exactly as the view paints it (system text font, GDI chart target).
#include "bench/Sections.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "chart/ChartLayout.h"
#include "chart/ChartPainter.h"
#include "cli/runs/Report.h"
#include "engine/Clock.h"
#include "engine/program/ResultTable.h"
#include "platform/Gdi.h"
#include "ui/GdiChartTarget.h"
#include "ui/SystemTextFont.h"

namespace {

const int kWidth = 1024;   // the client area painted
const int kHeight = 768;

// Counts what the painter asks for, passing every call on to the GDI target.
class CountingTarget : public ChartTarget
{
public:
    explicit CountingTarget(ChartTarget& inner) : m_inner(inner) {}
    void SelectWhiteBrush() override { m_inner.SelectWhiteBrush(); }
    bool SelectGreenBrush() override { return m_inner.SelectGreenBrush(); }
    void DrawRectangle(int l, int t, int r, int b) override
    {
        ++rectangles;
        m_inner.DrawRectangle(l, t, r, b);
    }
    void WriteText(int x, int y, const char* text) override
    {
        ++texts;
        m_inner.WriteText(x, y, text);
    }
    int rectangles = 0;
    int texts = 0;

private:
    ChartTarget& m_inner;
};

// 100 sweep-like entries whose largest rate, 100000 MB/s, asks for labels 0, 100, ...
// 100000: 1001 of them.
void FillEntries(CResultEntry (&entries)[kResultCapacity])
{
    for (int i = 0; i < kResultCapacity; ++i) {
        CResultEntry& entry = entries[i];
        entry.m_fRate = 1000.0f * static_cast<float>(i + 1);
        std::snprintf(entry.m_szCaption, sizeof entry.m_szCaption, "%u MB, %u ms",
                      static_cast<unsigned>(16 * (i + 1)), static_cast<unsigned>(i + 3));
        std::snprintf(entry.m_szRate, sizeof entry.m_szRate, "%f MB/s",
                      static_cast<double>(entry.m_fRate));
    }
}

}  // namespace

std::string PaintSection(int paints)
{
    static CResultEntry entries[kResultCapacity];
    FillEntries(entries);
    const ChartGeometry geometry = ComputeChartGeometry(kWidth, kHeight, entries, kResultCapacity);

    CDibSectionDC dc(kWidth, kHeight);  // a 32-bit DIB section, as a window surface is
    if (!dc.Ready())
        return "3. Drawing: no memory device context could be made\n";

    char line[100];
    std::vector<double> ms;
    int rectangles = 0, texts = 0;
    for (int i = 0; i <= paints; ++i) {  // the first paint warms the font caches, not counted
        const uint64_t start = ReadPreciseNs();
        {
            CSystemTextFont textFont(dc);
            CGdiChartTarget gdi(dc);
            CountingTarget target(gdi);
            PaintChart(target, kWidth, kHeight, entries, kResultCapacity, line);
            rectangles = target.rectangles;
            texts = target.texts;
        }
        ::GdiFlush();
        const double elapsed = static_cast<double>(ReadPreciseNs() - start) / 1e6;
        if (i > 0)
            ms.push_back(elapsed);
    }

    BenchTable table({"paint of the chart into a memory DC", "median ms", "min ms", "max ms",
                      "target"});
    const double median = MedianOf(ms);
    table.AddRow({"100 bars, " + std::to_string(ChartLabelCount(geometry)) + " labels, " +
                      std::to_string(kWidth) + " x " + std::to_string(kHeight),
                  Fixed(median, 2), Fixed(MinimumOf(ms), 2), Fixed(MaximumOf(ms), 2),
                  median < 20 ? "under 20 ms: met" : "under 20 ms: MISSED"});
    return "3. Drawing (" + std::to_string(paints) + " paints after one warm-up)\n\n" +
           table.Render() + "\none paint: " + std::to_string(rectangles) + " rectangles and " +
           std::to_string(texts) + " texts (200 bar texts and the visible labels; labels that " +
           "share a pixel row are drawn once, the last one covering the others).\n";
}
