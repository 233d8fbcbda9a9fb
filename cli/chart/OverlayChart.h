// Several reports on one chart, written as SVG: the chart is the chart room's.
#pragma once

#include <string>

#include "chart/OverlayChart.h"

// The chart as an SVG document of width × height pixels, as DrawOverlayChart draws it.
std::string OverlayChartSvg(const OverlayData& data, int width, int height);
