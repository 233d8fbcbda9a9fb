// The latency command's chart written as SVG: ns per load against chains, one line per size.
#pragma once

#include <string>

#include "chart/LatencyChartLayout.h"
#include "engine/latency/LatencySweep.h"

// One series per size and page size, in the sweep's order.
std::vector<LatencyChartSeries> LatencyChartSeriesOf(const LatencySweep& sweep);

// The chart as an SVG document; its parts carry ids for tests: "plot", and "latency-line-N"
// and "legend-N" for series N (from 0).
std::string LatencyChartSvg(const LatencyChartLayout& layout);
