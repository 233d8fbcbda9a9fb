// Several reports on one chart: the scans' curves over one size axis, or the tests' figures as
// grouped bars; one colour per report and a legend naming each, in rows above the plot.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartCanvas.h"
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

// One entry of the legend: a report's swatch and name, or the count of those left out.
const size_t kNoSeries = static_cast<size_t>(-1);
const double kOverlayLegendRow = 15;
struct OverlayLegendEntry
{
    size_t series;      // the report (from 0); kNoSeries for "and N more"
    std::string words;  // its label, cut short with "..." where wider than a row
    ChartBox box;
};

// The legend in rows from 'top', between 'left' and 'right', at most 'mostRows' rows: every
// report that fits, and "and N more" for the rest.
std::vector<OverlayLegendEntry> LayOutOverlayLegend(const OverlayData& data, double left, double right, double top,
                                                    int mostRows);

// The chart on a canvas of width × height pixels (sides of 200 and more). Parts carry ids for
// tests: "plot", "series-N" (N from 1: the copy curve or the bars of report N) and "legend-N";
// the further panels' plots are "plot-2", "plot-3", ...
void DrawOverlayChart(ChartCanvas& canvas, const OverlayData& data, int width, int height);

// The colour of report 'index' (from 0); the palette repeats after ten.
const char* OverlayColour(size_t index);
