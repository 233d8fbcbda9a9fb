// The bandwidth command's chart: bandwidth by kernel, grouped by place (each level, then main
// memory), as grouped bars.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartCanvas.h"

struct BandwidthChartData
{
    std::vector<std::string> groups;        // the places, in the order first measured
    std::vector<std::string> kernels;       // in the order measured
    std::vector<std::vector<double>> mibs;  // [group][kernel]: kernel MiB/s; NaN: not measured
};

// One group per place, one bar per kernel, its height the kernel MiB/s; a legend names the
// kernels' colours. Bars carry ids "bar-G-K" (G the group, K the kernel, from 0).
void DrawBandwidthChart(ChartCanvas& canvas, const BandwidthChartData& data, int width, int height);
