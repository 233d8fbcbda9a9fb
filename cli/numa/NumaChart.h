// The numa command's chart: the latency and bandwidth matrices as heat maps.
#pragma once

#include <string>

#include "engine/numa/NumaMatrix.h"

// An SVG document of width × height pixels: one square per pair of nodes (row: the
// processors' node, column: the memory's), its colour from light to dark over the map's
// scale and its figure in it; latency on the left, read bandwidth on the right, each with
// its scale beneath.
std::string NumaChartSvg(const NumaMatrix& matrix, int width, int height);
