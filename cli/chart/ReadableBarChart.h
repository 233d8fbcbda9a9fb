// The console's own bar chart: one horizontal bar per figure, its name and value above it,
// a value axis of at most ten labelled ticks with the unit, every text inside the picture.
#pragma once

#include <string>
#include <vector>

struct ReadableBar
{
    std::string label;  // UTF-8: what the bar shows, "L1 stage “Idő: 6ms, 10000 teszt”"
    double value;       // MB/s; not finite or not above 0 draws no bar
};

// The most ticks the value axis labels.
const int kMaxAxisTicks = 10;

// A tick step of 1, 2 or 5 times a power of ten that labels 0 .. 'top' (at least 'top') with
// at most kMaxAxisTicks steps; 1 for a top that is not above 0.
double AxisStep(double top);

// The chart on width × height pixels as an SVG document; a label too long for the width is cut
// short with "...".
std::string ReadableBarChartSvg(const std::vector<ReadableBar>& bars, const std::string& unit,
                                int width, int height);
