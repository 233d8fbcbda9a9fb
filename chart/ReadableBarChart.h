// The console's own bar chart: one horizontal bar per figure, its name and value above it,
// a value axis of at most ten labelled ticks with the unit, every text inside the picture.
#pragma once

#include <string>
#include <vector>

#include "chart/AxisSteps.h"
#include "chart/ChartCanvas.h"

struct ReadableBar
{
    std::string label;  // well-formed UTF-8: what the bar shows, "L1 stage “Idő: 6ms, 10000 teszt”"
    double value;       // MB/s; not finite or not above 0 draws no bar
};

// The most ticks the value axis labels.
const int kMaxAxisTicks = kMostAxisTicks;

// The value axis's step: LinearAxisTo(top).step.
double AxisStep(double top);

// The chart on a canvas of width × height pixels; a label too long for the width is cut
// short with "...". The ticks' lines carry ids "tick-N" (N from 0), the bars "bar-N" (from 1).
void DrawReadableBarChart(ChartCanvas& canvas, const std::vector<ReadableBar>& bars,
                          const std::string& unit, int width, int height);
