// The parts of the scan chart's SVG, each drawn from the layout into the document in the
// order ScanChartSvg calls them.
#pragma once

#include "chart/ScanChartLayout.h"
#include "cli/chart/SvgDocument.h"

extern const char* const kChartMeasuredColour;  // the levels the curve shows
extern const char* const kChartReportedColour;  // the sizes the processor reports

// One row of four above the plot: each a short thick swatch and its words.
void DrawScanLegend(SvgDocument& svg, const ScanChartLayout& c);
// The grid, the plot's frame, the three axes' ticks and labels, and the axes' titles.
void DrawScanAxes(SvgDocument& svg, const ScanChartLayout& c);
// A dashed line and a label for each measured level and each reported size.
void DrawScanLevels(SvgDocument& svg, const ScanChartLayout& c);
// The copy and latency curves, with a dot on each size.
void DrawScanCurves(SvgDocument& svg, const ScanChartLayout& c);
