// What the view must show, checked on a capture of its client area: the title screen and
// the bar chart, by the same geometry rules the program draws with. Measured values (the
// rates, hence the bars' heights apart from the tallest) are never asserted.
#pragma once

#include <vector>

#include "ScreenPicture.h"
#include "chart/ChartLayout.h"

// The bars of a chart of 'count' entries on a client area of the picture's size; their
// left and right edges do not depend on the rates.
std::vector<ChartBar> ExpectedChartBars(int width, int height, int count);

// Quick tests for polling: the picture is (already) of this kind.
bool LooksLikeTitleScreen(const ScreenPicture& view);
bool LooksLikeChart(const ScreenPicture& view, int count);
// No chart and no title: white inside the clearing rectangle's black outline, wherever the
// view is not covered by the given area (client coordinates; empty: nothing covers it).
bool LooksCleared(const ScreenPicture& view, const RECT& covered = RECT{0, 0, 0, 0});

// Full checks with GoogleTest expectations.
void ExpectTitleScreen(const ScreenPicture& view);
void ExpectChart(const ScreenPicture& view, int count);
