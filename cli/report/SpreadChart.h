// The spread chart of one figure over a group, written as SVG.
#pragma once

#include <string>

#include "chart/SpreadChartLayout.h"

// The chart as an SVG document; its parts carry ids for tests: "plot" and "box"; the outliers'
// dots are red (#c0392b), the others blue (#1f5fbf).
std::string SpreadChartSvg(const SpreadChartLayout& layout);
