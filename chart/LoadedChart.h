// The loaded command's chart: latency against the bandwidth the load achieved, one point per
// delay, as loaded-latency curves are drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/ChartCanvas.h"

struct LoadedChartPoint
{
    double bandwidthMiBs;  // all load threads together
    double smallNs;        // median ns per load, chain in small pages
    double hugeNs;         // the same in huge pages
    uint32_t delayNs;      // the load's pause between bursts
};

struct LoadedChartData
{
    std::string kernel;
    size_t loadThreads = 0;
    bool small = false;        // a curve in small pages
    bool huge = false;         // and one in huge pages
    double idleSmallNs = 0;    // with the load threads idle
    double idleHugeNs = 0;
    std::vector<LoadedChartPoint> steps;
};

// The chart on a canvas of width × height pixels: bandwidth (MiB/s) across, latency (ns) up,
// the no-load latency as a dashed line; small pages, and huge pages where measured, each a
// curve ("curve-small", "curve-huge"; "idle-small", "idle-huge" the no-load lines).
void DrawLoadedChart(ChartCanvas& canvas, const LoadedChartData& loaded, int width, int height);
