// The scan chart drawn from its layout, part by part, in the order DrawScanChart draws them.
#pragma once

#include "chart/ScanChartLayout.h"
#include "chart/ChartCanvas.h"

// The whole chart: a white page, the title, then the parts below; later parts cover earlier
// ones, so the curves come last. Its parts carry ids for tests: "plot" (the plot area's
// frame), "copy-line", "latency-line", "legend-copy", "legend-latency"; with a huge-page curve
// also "latency-huge-line" and "legend-latency-huge".
void DrawScanChart(ChartCanvas& canvas, const ScanChartLayout& c);

// Colours of the curves, for tests that look at rendered pixels.
extern const char* const kChartCopyColour;
extern const char* const kChartLatencyColour;
extern const char* const kChartLatencyHugeColour;
extern const char* const kChartMeasuredColour;  // the levels the curve shows
extern const char* const kChartReportedColour;  // the sizes the processor reports

// The legend's entries where the layout put them: each a short thick swatch and its words.
void DrawScanLegend(ChartCanvas& canvas, const ScanChartLayout& c);
// The grid, the plot's frame, the three axes' ticks and labels, and the axes' titles.
void DrawScanAxes(ChartCanvas& canvas, const ScanChartLayout& c);
// A dashed line and a label for each measured level and each reported size.
void DrawScanLevels(ChartCanvas& canvas, const ScanChartLayout& c);
// The copy and latency curves, with a dot on each size.
void DrawScanCurves(ChartCanvas& canvas, const ScanChartLayout& c);
