// The scan's line chart written as SVG: the scan's figures laid out and drawn by the chart
// room.
#pragma once

#include <string>

#include "chart/ScanChartParts.h"
#include "cli/scan/ScanReport.h"

// What the chart shows of a scan: the medians of every size, and the levels.
ScanChartData ScanChartDataOf(const ScanReport& report);

// Lays the scan out for a canvas of width × height pixels (sides of 200 and more).
ScanChartLayout LayOutScanChart(const ScanReport& report, int width, int height);

// The chart as an SVG document, as DrawScanChart draws it (its ids are listed there).
std::string ScanChartSvg(const ScanChartLayout& layout);
