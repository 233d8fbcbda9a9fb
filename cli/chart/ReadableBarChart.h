// The console's own bar chart written as SVG: the chart is the chart room's.
#pragma once

#include <string>
#include <vector>

#include "chart/ReadableBarChart.h"

// The chart on width × height pixels as an SVG document, as DrawReadableBarChart draws it;
// labels that are not well-formed UTF-8 are mended first.
std::string ReadableBarChartSvg(const std::vector<ReadableBar>& bars, const std::string& unit,
                                int width, int height);
