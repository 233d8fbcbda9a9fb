// The bar chart drawn through a ChartTarget.
#include "chart/ChartPainter.h"

#include <cstdio>
#include <cstring>

#include "chart/ChartLayout.h"

namespace
{

// An entry's text as far as its terminating zero. A buffer that lacks one (the table holds
// garbage) is shown cut to 99 characters instead of being read past its end.
const char* Terminated(const char (&text)[100], char (&copy)[100])
{
    if (std::memchr(text, '\0', sizeof text) != nullptr)
        return text;
    std::memcpy(copy, text, sizeof copy - 1);
    copy[sizeof copy - 1] = '\0';
    return copy;
}

} // namespace

void PaintChart(ChartTarget& target, int cx, int cy, const CResultEntry* entries, int count,
                char (&line)[100])
{
    const ChartGeometry geometry = ComputeChartGeometry(cx, cy, entries, count);
    if (geometry.count == 0)
        return;

    target.SelectWhiteBrush();
    target.DrawRectangle(0, 0, cx, cy);
    // Without the green brush the bars are drawn with the white one: outlines only.
    target.SelectGreenBrush();

    char copy[100];
    for (int i = 0; i < geometry.count; ++i)
    {
        const CResultEntry& entry = entries[i];
        const ChartBar bar = ComputeChartBar(geometry, i, entry.m_fRate);
        target.DrawRectangle(bar.left, bar.top, bar.right, bar.bottom);
        target.WriteText(bar.textX, bar.captionY, Terminated(entry.m_szCaption, copy));
        target.WriteText(bar.textX, bar.rateY, Terminated(entry.m_szRate, copy));
    }

    VisibleChartLabels labels(geometry);
    ChartLabel label;
    while (labels.Next(label))
    {
        std::snprintf(line, sizeof line, "%u-", static_cast<unsigned>(label.value));
        target.WriteText(1, label.y, line);
    }
}
