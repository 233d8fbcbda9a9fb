// A saved report's chart, the one its command draws for --chart FILE.svg, made from the
// report's JSON instead of from a run.
#pragma once

#include <string>

#include "report/JsonReader.h"

// The charts' sizes on the page: the curves and bars (a sweep's bars get more height for more
// sizes), and the two heat maps side by side, at least this size; a map of many processors
// or nodes gets squares large enough to read, and its box on the page scrolls.
const int kReportChartWidth = 760;
const int kReportChartHeight = 420;
const int kHeatMapsWidth = 1000;
const int kHeatMapsHeight = 600;
const int kHeatSquareMin = 14;

// The SVG document of the report's chart: the bars of sweep, cache and width, the scan's
// curves and levels, bandwidth's grouped bars, latency's and loaded's curves, and the heat
// maps of c2c and numa. "" for a report of another test, or one whose figures do not make
// the chart (no figures, a matrix that is not square over its processors or nodes).
std::string ReportChartSvg(const ReportValue& report);
