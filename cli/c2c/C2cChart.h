// The c2c command's chart: the one-way latency matrix as a heat map.
#pragma once

#include <string>

#include "engine/latency/CoreToCoreMatrix.h"

// An SVG document of width × height pixels: one square per ordered pair (row: from, column:
// to), its colour from light (fastest) to dark (slowest) and its median in it; the diagonal
// grey. The lock cmpxchg matrix on the left, the store/load handover on the right.
std::string C2cChartSvg(const CoreToCoreMatrix& matrix, int width, int height);
