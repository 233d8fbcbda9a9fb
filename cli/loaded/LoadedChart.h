// The loaded command's chart: latency against the bandwidth the load achieved, one point per
// delay, as loaded-latency curves are drawn.
#pragma once

#include <string>

#include "chart/LoadedChart.h"
#include "engine/latency/LoadedLatency.h"

// The run's medians as the chart shows them.
LoadedChartData LoadedChartDataOf(const LoadedLatency& loaded);

// An SVG document of width × height pixels, as DrawLoadedChart draws it.
std::string LoadedChartSvg(const LoadedLatency& loaded, int width, int height);
