// The loaded command's chart: latency against the bandwidth the load achieved, one point per
// delay, as loaded-latency curves are drawn.
#pragma once

#include <string>

#include "engine/latency/LoadedLatency.h"

// An SVG document of width × height pixels: bandwidth (MB/s) across, latency (ns) up, the
// no-load latency as a dashed line; small pages, and huge pages where measured, each a curve.
std::string LoadedChartSvg(const LoadedLatency& loaded, int width, int height);
