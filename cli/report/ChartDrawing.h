// The page's charts drawn from their commands' chart inputs, whichever part of a report the
// figures come from: the members of an old report or the figures of a new one. What both
// kinds of report hold alike (scan's levels, loaded's kernel and idle latency, the heat maps'
// processors and nodes) is read from the record's detail here.
#pragma once

#include <string>
#include <vector>

#include "cli/bandwidth/BandwidthChart.h"
#include "cli/chart/ReadableBarChart.h"
#include "cli/chart/ScanChart.h"
#include "cli/latency/LatencyChart.h"
#include "cli/loaded/LoadedChart.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

using FigureMatrix = std::vector<std::vector<double>>;  // NaN: not measured

// One way of reading each command's chart input from a record.
struct ChartReaders
{
    using Reader = std::string (*)(const ResultRecord& record);
    Reader bars;  // sweep, cache and width
    Reader scan, bandwidth, latency, loaded, c2c, numa;
};
// The chart of the record's test by its reader; "" for a test without a chart.
std::string ChartOfTest(const ResultRecord& record, const ChartReaders& readers);

// Each measurement's bar, a sweep's bars getting more height for more sizes.
std::string BarsSvg(const std::vector<ReadableBar>& bars);

// The scan's points in any order, with the levels its detail found.
std::string ScanSvg(std::vector<ScanChartPoint> points, const ReportValue& detail);

// A result as a sample of one run that moved 'mib' MiB in one second, so that the chart reads
// back the figure exactly (MiB × 2^20 bytes over 2^20, over 1e9 ns); NaN: no bar.
BandwidthSample RateSample(const std::string& kernel, const std::string& place, uint64_t sizeKb,
                           int threads, double mib);
std::string BandwidthSvg(const std::vector<BandwidthSample>& samples);

std::string LatencySvg(const LatencySweep& sweep);

// A median alone as a spread (count 0 when NaN: the chart leaves that point out).
SampleSpread MedianOnly(double median);
// Loaded's kernel, load processors and idle latencies from its detail, its steps not yet.
LoadedLatency LoadedHead(const ReportValue& detail);
std::string LoadedSvg(const LoadedLatency& loaded);

// The heat maps over the detail's processors (c2c) or nodes (numa), the latency or rate
// matrices given, the rest of each cell from the detail; "" when they are not square over
// them, or too many to draw.
bool C2cProcessors(const ReportValue& detail, std::vector<int>& processors);
std::string C2cSvg(const std::vector<int>& processors, const FigureMatrix& cas, const ReportValue& detail);
bool NumaNodes(const ReportValue& detail, std::vector<int>& nodes);
std::string NumaSvg(const std::vector<int>& nodes, const FigureMatrix& latency, const FigureMatrix& bandwidth,
                    const ReportValue& detail);
