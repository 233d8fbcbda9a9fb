// The scan's line chart as plain data: copy bandwidth and latency over a logarithmic size
// axis, with the measured levels and the reported cache sizes marked.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "chart/ChartPoint.h"

// What the chart shows of a scan: per size the median figures, and the levels.
struct ScanChartPoint
{
    uint32_t sizeKB;
    double copyMBs;    // NaN when no run gave one
    double latencyNs;  // NaN (or 0) when no run gave one
    double latencyHugeNs = std::numeric_limits<double>::quiet_NaN();  // in huge pages; NaN: none
};

struct ScanChartLevel
{
    int level;
    uint32_t measuredKB;
    uint32_t reportedKB;  // 0 when the processor reports no such level
};

struct ScanChartData
{
    std::vector<ScanChartPoint> points;  // ascending sizes
    std::vector<ScanChartLevel> levels;
};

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

// The texts' size, and the room between a marker's line and its label, in pixels.
const double kScanChartFontSize = 11;
const double kScanChartMarkerGap = 3;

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
    std::vector<ChartPoint> copyLine;     // one point per size with a rate
    std::vector<ChartPoint> latencyLine;  // one point per size with a latency
    std::vector<ChartPoint> latencyHugeLine;  // one point per size with a huge-page latency
    std::vector<ChartMarker> measured;    // the levels the curve shows
    std::vector<ChartMarker> reported;    // the processor's sizes within the size axis
    std::string title;

    double X(double kb) const;
    double YCopy(double mbs) const;
    double YLatency(double ns) const;
};

// Lays the chart out for a canvas of width × height pixels (sides of 200 and more).
ScanChartLayout LayOutScanChart(const ScanChartData& data, int width, int height);
