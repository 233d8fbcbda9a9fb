// The bandwidth command's chart: bandwidth by kernel, grouped by place (each level, then main
// memory), as grouped bars in SVG.
#pragma once

#include <string>
#include <vector>

#include "engine/bandwidth_run/BandwidthRunner.h"

// One group per place (or size asked for) in the order first measured, at the most threads
// that place was measured with; one bar per kernel, in the order the kernels were measured,
// its height the kernel MiB/s. A legend names the kernels' colours.
std::string BandwidthChartSvg(const std::vector<BandwidthSample>& results, int width, int height);
