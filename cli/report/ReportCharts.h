// A saved report's chart, the one its command draws for --chart FILE.svg, made from the
// report's JSON instead of from a run.
#pragma once

#include <string>

#include "report/JsonReader.h"
#include "report/ResultRecord.h"

// The charts' sizes on the page: the curves and bars (a sweep's bars get more height for more
// sizes), and the two heat maps side by side, at least this size; a map of many processors
// or nodes gets squares large enough to read, and its box on the page scrolls.
const int kReportChartWidth = 760;
const int kReportChartHeight = 420;
const int kHeatMapsWidth = 1000;
const int kHeatMapsHeight = 600;
const int kHeatSquareMin = 14;

// The record the page shows of a report: of format 2 and later the one ReadResult reads (false,
// with its one-line 'error', when it reads none); of format 1, which has no figures, the test
// with every other member of the report as its detail.
bool PageRecord(const ReportValue& report, const std::string& name, ResultRecord& record, std::string& error);

// The SVG document of the record's chart: the bars of sweep, cache and width, the scan's
// curves and levels, bandwidth's grouped bars, latency's and loaded's curves, and the heat
// maps of c2c and numa; of format 2 from its figures, of format 1 from the command's members.
// "" for a report of another test, or one whose figures do not make the chart (no figures, a
// matrix that is not square over its processors or nodes).
std::string ReportChartSvg(const ResultRecord& record);
// The same of a report as saved; "" also when it has no record to read.
std::string ReportChartSvg(const ReportValue& report);
