// Geometry of the bar chart as plain data: slot width, scale, bars, text positions and the
// axis labels, with the chart's exact 32-bit and floating-point rules.
#pragma once

#include <cstdint>

#include "engine/program/ResultTable.h"
#include "engine/program/Int32Math.h"  // its users take the 32-bit helpers from here as well

// Everything one paint derives from the client size and the table.
struct ChartGeometry
{
    int count;          // n: entries drawn, the given count clamped to 0 .. kResultCapacity
    int width;          // W: client width
    int height;         // H: client height
    int slotWidth;      // w = (W - 10) / n, truncated toward zero; 0 when n is 0
    float maximum;      // M: largest rate, starting from 0, only a strictly greater one replaces it
    int baseline;       // B = H - 50
    int scaleHeight;    // B - 5: the height in pixels of a bar whose rate is M
    uint32_t step;      // s: value distance between two axis labels
    float labelLimit;   // M + 1 in single precision: labels stay below it
};

// One entry's bar and the anchor points of its two text lines.
struct ChartBar
{
    int left;       // i*w + w/10 + 10 (may lie right of 'right' for slots narrower than 14)
    int right;      // i*w + 4w/5
    int top;        // B - (B - 5) * rate / M, truncated toward zero
    int bottom;     // B
    int textX;      // i*w + w/20 + 10: left edge of both text lines
    int captionY;   // B + 10
    int rateY;      // B + 30
};

// One axis label: its value, printed as "%u-", and the y of its top at x = 1.
struct ChartLabel
{
    uint32_t value;
    int y;
};

// The geometry for a client area of cx by cy pixels and entries 0 .. count - 1. A count
// outside 0 .. kResultCapacity counts as the nearest of those, and no entries (nullptr)
// as a count of 0. Nothing is drawn for a count of 0.
ChartGeometry ComputeChartGeometry(int cx, int cy, const CResultEntry* entries, int count);

// The bar of entry 'index' with rate 'rate'. When M is 0 (no positive rate) every bar has
// zero height: its top is the baseline.
ChartBar ComputeChartBar(const ChartGeometry& geometry, int index, float rate);

// The axis step for the maximum M: 10 per started 100 up to 1000 (10 for M <= 100, 20 up
// to 200, ... 100 up to 1000), and 100 above.
uint32_t ChartAxisStep(float maximum);

// The number of labels the rule asks for: the multiples v of s with (double)v below the
// label limit, stopping before v would pass 2^32 - 1. Always 1 or more for n > 0; 0 for n = 0.
uint32_t ChartLabelCount(const ChartGeometry& geometry);

// Label number 'index' (0 .. ChartLabelCount - 1) by the rule: value index*s and
// y = B - (B - 5) * value / M - 8 truncated toward zero (B - 8 when M is 0).
ChartLabel ChartLabelAt(const ChartGeometry& geometry, uint32_t index);

// Walks the labels that can be seen, from 0 upward. Labels on one row all start at x = 1,
// and each later one has at least as many digits in the same font, so its opaque box covers
// the earlier ones completely: only the last label of each row is given. A huge maximum
// asks for hundreds of labels per row; this yields at most one per row without visiting
// them all (y only ever moves one way as the value grows, so each row's last label is found
// by bisection). For labels on distinct rows the result is exactly the rule's list.
class VisibleChartLabels
{
public:
    explicit VisibleChartLabels(const ChartGeometry& geometry);

    // The next visible label; false when there is none left.
    bool Next(ChartLabel& label);

private:
    ChartGeometry m_geometry;
    uint32_t m_count;
    uint32_t m_next;
};
