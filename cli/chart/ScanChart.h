// The scan's line chart written as SVG: the scan's figures laid out by the chart room, then
// drawn part by part.
#pragma once

#include <string>

#include "chart/ScanChartLayout.h"
#include "cli/scan/ScanReport.h"

// What the chart shows of a scan: the medians of every size, and the levels.
ScanChartData ScanChartDataOf(const ScanReport& report);

// Lays the scan out for a canvas of width × height pixels (sides of 200 and more).
ScanChartLayout LayOutScanChart(const ScanReport& report, int width, int height);

// The chart as an SVG document. Its parts carry ids for tests: "plot" (the plot area's
// frame), "copy-line", "latency-line", "legend-copy", "legend-latency"; with a huge-page
// curve also "latency-huge-line" and "legend-latency-huge".
std::string ScanChartSvg(const ScanChartLayout& layout);

// Colours of the two curves, for tests that look at rendered pixels.
extern const char* const kChartCopyColour;
extern const char* const kChartLatencyColour;
extern const char* const kChartLatencyHugeColour;
