// The bar chart drawn through a ChartTarget: the clearing rectangle, one bar and two text
// lines per result entry, and the value labels along the left edge.
#pragma once

#include "chart/ChartTarget.h"
#include "engine/program/ResultTable.h"

// Draws entries 0 .. count - 1 over a client area of cx by cy pixels, in this order:
// white brush, clearing rectangle (0, 0)-(cx, cy), green brush (when it cannot be made the
// bars keep the white one), then per entry its bar, caption and rate text, then the axis
// labels from 0 upward. A count of 0 (or below, or no entries) draws nothing at all; a count
// above kResultCapacity draws kResultCapacity entries. Each label is formatted "%u-" into
// 'line' before it is drawn, so whenever anything is drawn 'line' ends up holding the last
// label. Of labels that fall on the same row only the last is drawn: it covers the others.
void PaintChart(ChartTarget& target, int cx, int cy, const CResultEntry* entries, int count,
                char (&line)[100]);
