// The spread of one figure over a group of reports as plain data: each report's ratio to the
// group's median as a dot on a ratio axis, the quartiles as a box, the outliers marked and the
// furthest of them named.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartPoint.h"
#include "chart/ScanChartLayout.h"  // ChartTick

struct SpreadChartData
{
    std::string title;                // "65536 KB copy_mb_s"
    std::vector<double> ratios;       // per report; NaN for none
    std::vector<bool> outliers;       // per report
    std::vector<std::string> labels;  // per report, for the outliers named
};

struct SpreadChartDot
{
    ChartPoint centre;
    size_t report;
    bool outlier;
};

struct SpreadChartName
{
    ChartPoint at;  // the text's start, above its dot
    std::string text;
};

// The most outliers a chart names; the others are marked only.
const size_t kSpreadChartNames = 5;

struct SpreadChartLayout
{
    int width = 0;
    int height = 0;
    double left = 0, top = 0, right = 0, bottom = 0;  // the plot area
    double minRatio = 0.9, maxRatio = 1.1;            // ends of the ratio axis (linear)
    std::vector<ChartTick> ticks;                     // x positions
    double medianX = 0;                               // where the ratio is 1
    // The quartiles' box and the whiskers' ends (the furthest ratios within 1.5 box lengths);
    // all equal when no report has a ratio.
    double q1X = 0, q3X = 0, lowX = 0, highX = 0;
    std::vector<SpreadChartDot> dots;                 // the outliers last, so they are on top
    std::vector<SpreadChartName> names;               // the furthest outliers
    std::string title;

    double X(double ratio) const;
};

// Lays the chart out for a canvas of width × height pixels (sides of 200 × 80 and more). The
// axis holds every finite ratio and 0.98 to 1.02 at least; a ratio far beyond the others
// widens it, so healthy reports may crowd at 1, which is what the chart should show.
SpreadChartLayout LayOutSpreadChart(const SpreadChartData& data, int width, int height);
