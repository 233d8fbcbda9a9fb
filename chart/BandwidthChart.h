// The bandwidth command's chart: one small panel per kind of kernel (read, write, copy, ...),
// each with the places (each level, then main memory) along it and one bar per width, the
// width shown by the bar's colour; every panel on one scale, so heights compare across kinds.
#pragma once

#include <string>
#include <vector>

#include "chart/AxisSteps.h"
#include "chart/ChartCanvas.h"
#include "chart/ScanChartLayout.h"

struct BandwidthChartData
{
    std::vector<std::string> groups;        // the places, in the order first measured
    std::vector<std::string> kernels;       // in the order measured
    std::vector<std::vector<double>> mibs;  // [group][kernel]: kernel MiB/s; NaN: not measured
};

// A table kernel's name as its kind and its width: "copy-nt-128" is "copy-nt" and "128"; a
// name without a width is its own kind, of width "".
struct KernelNameParts
{
    std::string kind;
    std::string width;
};
KernelNameParts KindOfKernel(const std::string& kernel);

struct BandwidthBar
{
    size_t group;
    size_t kernel;  // into the data's kernels
    size_t width;   // into the layout's widths, whose colour the bar takes
    ChartBox box;
};

struct BandwidthPanel
{
    std::string kind;
    ChartBox cell;   // the panel's share of the canvas: its title, plot and place labels
    ChartBox plot;   // where its bars stand
    bool labelled;   // the scale's figures stand left of it (the panels of the first column)
};

struct BandwidthLegendEntry
{
    std::string words;  // "128-bit"
    ChartBox box;       // the swatch at its left
};

struct BandwidthChartLayout
{
    int width = 0;
    int height = 0;
    std::string title;
    LinearAxis axis = {1, 1, 1};          // MiB/s, shared by every panel
    std::vector<std::string> widths;      // ascending; each one colour
    std::vector<BandwidthLegendEntry> legend;  // one per width, in rows under the title
    std::vector<BandwidthPanel> panels;   // one per kind, in the order first measured
    std::vector<std::vector<BandwidthBar>> bars;  // per panel
    std::vector<std::string> groups;

    double Y(const BandwidthPanel& panel, double mibs) const;
};

// Lays the chart out for a canvas of width × height pixels (sides of 200 to 8000): the panels
// in a grid of about their aspect, apart from each other and from the legend, inside the canvas.
BandwidthChartLayout LayOutBandwidthChart(const BandwidthChartData& data, int width, int height);

// The colour of a width ("128"): the same in every chart.
const char* BandwidthWidthColour(const std::string& width);

// The chart on a canvas. Bars carry ids "bar-G-K" (G the group, K the kernel, from 0), the
// panels' plots "panel-KIND".
void DrawBandwidthChart(ChartCanvas& canvas, const BandwidthChartData& data, int width, int height);
