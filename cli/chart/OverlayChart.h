// Several reports on one chart: the scans' curves over one size axis, or the tests' figures as
// grouped bars; one colour per report and a legend naming each.
#pragma once

#include <string>
#include <vector>

#include "chart/ScanChartLayout.h"

struct OverlaySeries
{
    std::string label;                  // the file, or the machine
    std::vector<ScanChartPoint> points; // a scan's sizes, ascending
    std::vector<double> bars;           // a test's figure per measurement (NaN: none)
};

// Bars of one more figure, on an axis of their own below the others.
struct OverlayPanel
{
    std::string unit;                        // its axis: "latency (ns)"
    std::vector<std::string> barNames;       // its measurements, one group of bars each
    std::vector<std::vector<double>> bars;   // per report (series), per measurement (NaN: none)
};

struct OverlayData
{
    bool scan = false;
    std::string title;
    std::string unit;                   // the bars' axis, "MB/s"
    std::vector<std::string> barNames;  // the measurements, one group of bars each
    std::vector<OverlaySeries> series;
    std::vector<OverlayPanel> panels;   // further figures' bars, one panel each
};

// The chart as an SVG document of width × height pixels (sides of 200 and more). Parts carry
// ids for tests: "plot", "series-N" (N from 1: the copy curve or the bars of report N) and
// "legend-N"; the further panels' plots are "plot-2", "plot-3", ...
std::string OverlayChartSvg(const OverlayData& data, int width, int height);

// The colour of report 'index' (from 0); the palette repeats after ten.
const char* OverlayColour(size_t index);
