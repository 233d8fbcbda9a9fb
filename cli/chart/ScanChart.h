// The scan's line chart: copy bandwidth and latency over a logarithmic size axis, with the
// measured levels and the reported cache sizes marked. The layout is plain data; the SVG is
// written from it.
#pragma once

#include <string>
#include <vector>

#include "cli/chart/SvgDocument.h"
#include "cli/scan/ScanReport.h"

struct ChartTick
{
    double position;    // x for the size axis, y for the others, in pixels
    std::string label;  // "" for a tick without a label
};

struct ChartMarker
{
    double x;
    std::string label;  // "L2 1M"
    bool labelLeft;     // the label ends left of the line (else it starts right of it)
};

struct ScanChartLayout
{
    int width = 0;
    int height = 0;
    double left = 0, top = 0, right = 0, bottom = 0;  // the plot area
    double minKB = 1, maxKB = 2;      // ends of the size axis (logarithmic)
    double maxMBs = 1;                // top of the bandwidth axis (linear from 0)
    double minNs = 1, maxNs = 10;     // ends of the latency axis (logarithmic)
    std::vector<ChartTick> sizeTicks;
    std::vector<ChartTick> copyTicks;
    std::vector<ChartTick> latencyTicks;
    std::vector<SvgPoint> copyLine;     // one point per size with a rate
    std::vector<SvgPoint> latencyLine;  // one point per size with a latency
    std::vector<ChartMarker> measured;  // the levels the curve shows
    std::vector<ChartMarker> reported;  // the processor's sizes within the size axis
    std::string title;

    double X(double kb) const;
    double YCopy(double mbs) const;
    double YLatency(double ns) const;
};

// Lays the chart out for a canvas of width × height pixels (sides of 200 and more).
ScanChartLayout LayOutScanChart(const ScanReport& report, int width, int height);

// The chart as an SVG document. Its parts carry ids for tests: "plot" (the plot area's
// frame), "copy-line", "latency-line", "legend-copy", "legend-latency".
std::string ScanChartSvg(const ScanChartLayout& layout);

// Colours of the two curves, for tests that look at rendered pixels.
extern const char* const kChartCopyColour;
extern const char* const kChartLatencyColour;
