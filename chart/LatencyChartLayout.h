// The latency command's chart as plain data: ns per load against the number of chains (both
// logarithmic), one line per block size and page size.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartCanvas.h"
#include "chart/ChartPoint.h"
#include "chart/LogScale.h"
#include "chart/ScanChartLayout.h"

struct LatencyChartSeries
{
    std::string label;                           // "256 MB, huge pages"
    std::vector<std::pair<int, double>> points;  // (chains, ns per load); NaN points left out
};

struct LatencyChartLine
{
    std::string label;
    std::vector<ChartPoint> points;
};

struct LatencyChartLayout
{
    int width = 0;
    int height = 0;
    double left = 0, top = 0, right = 0, bottom = 0;  // the plot area
    double minChains = 1, maxChains = 2;   // ends of the chains axis (logarithmic)
    double minNs = 1, maxNs = 10;          // ends of the ns axis (logarithmic, whole decades)
    std::vector<ChartTick> chainTicks;
    std::vector<ChartTick> nsTicks;
    std::vector<LatencyChartLine> lines;   // one per series, in the series' order
    std::string title;

    LogScale ChainsScale() const;  // minChains .. maxChains from left to right
    double X(double chains) const;
    double Y(double ns) const;
};

// Lays the chart out for a canvas of width × height pixels (sides of 200 and more).
LatencyChartLayout LayOutLatencyChart(const std::vector<LatencyChartSeries>& series, int width,
                                      int height);

// The chart on a canvas; its parts carry ids for tests: "plot", and "latency-line-N" and
// "legend-N" for series N (from 0).
void DrawLatencyChart(ChartCanvas& canvas, const LatencyChartLayout& layout);
