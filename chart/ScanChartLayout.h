// The scan's line chart as plain data: copy bandwidth and latency over a logarithmic size
// axis, with the measured levels and the reported cache sizes marked.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "chart/ChartPoint.h"
#include "chart/LogScale.h"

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
    std::string kernel;                  // the bandwidth curve's table kernel; "" for copy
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

// A rectangle on the canvas, in pixels from its top-left corner.
struct ChartBox
{
    double left, top, right, bottom;
};

// One entry of the legend: a swatch and its words, within 'box'.
enum class ScanLegendKind { Bandwidth, Latency, Measured, Reported, LatencyHuge };
struct ScanLegendEntry
{
    ScanLegendKind kind;
    std::string words;  // "copy (MB/s, left)", or "copy" where the long words would not fit
    ChartBox box;       // the swatch at its left, 5 pixels high, from box.top + 5
};

// The texts' size, the title's, and the room between a marker's line and its label, in pixels.
const double kScanChartFontSize = 11;
const double kScanChartTitleSize = kScanChartFontSize + 2;
const double kScanChartMarkerGap = 3;
// A generous average width of a character of the sans serif, per pixel of font size.
const double kScanChartCharacterShare = 0.62;

// 'words' in the scan chart's font cut short with "..." to 'room' pixels, though never to
// fewer than four characters.
std::string ScanChartFitted(const std::string& words, double room);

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
    std::string curveName;                // the bandwidth curve's kernel, "copy" for the copy
    std::vector<std::string> titleLines;  // the title, or a shorter one, wrapped to the width
    double textLeft = 0;                  // where the title's and the legend's rows start
    std::vector<ScanLegendEntry> legend;  // in rows above the plot, each inside the canvas

    LogScale SizeScale() const;  // minKB .. maxKB from left to right
    double X(double kb) const;
    double YCopy(double mbs) const;
    double YLatency(double ns) const;
};

// Lays the chart out for a canvas of width × height pixels (sides of 200 to 8000). The title
// and the legend stand above the plot, never over it and never past the canvas's edges.
ScanChartLayout LayOutScanChart(const ScanChartData& data, int width, int height);

// The same axes and curves with the plot's top at 'top', for a chart that puts its own title
// and legend above it: no title lines and no legend.
ScanChartLayout LayOutScanChartBelow(const ScanChartData& data, int width, int height, double top);
