// The bandwidth command's chart: bandwidth by kernel, grouped by place (each level, then main
// memory), as grouped bars in SVG.
#pragma once

#include <string>
#include <vector>

#include "chart/BandwidthChart.h"
#include "engine/bandwidth_run/BandwidthRunner.h"

// One group per place (or size asked for) in the order first measured, at the most threads
// that place was measured with; one figure per kernel, in the order the kernels were measured.
BandwidthChartData BandwidthChartDataOf(const std::vector<BandwidthSample>& results);

// The chart as an SVG document, as DrawBandwidthChart draws it.
std::string BandwidthChartSvg(const std::vector<BandwidthSample>& results, int width, int height);
