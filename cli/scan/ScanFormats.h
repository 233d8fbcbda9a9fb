// The three output formats of a scan: text for people, CSV and JSON for scripts.
#pragma once

#include <string>

#include "cli/CommandLine.h"
#include "cli/scan/ScanReport.h"
#include "report/ReportValue.h"

// What a scan's report writes before its own figures: the "machine" object (null leaves it
// out) and its lines at the head of the text.
struct ScanReportHead
{
    ReportValue machine;
    std::string machineText;
    ReportValue placement;      // where the threads ran; null (and "") with one thread
    std::string placementLine;
};

// A title, one line per size (medians), then the levels beside the reported sizes.
std::string RenderScanText(const ScanReport& report, const ScanReportHead& head = {});

// A header, then one row per size: the medians, then every run's figures in numbered columns.
std::string RenderScanCsv(const ScanReport& report);

// One object: test, parameters, runs, points, levels, reported_source, warnings.
std::string RenderScanJson(const ScanReport& report, const ScanReportHead& head = {});

std::string RenderScanReport(const ScanReport& report, CliFormat format,
                             const ScanReportHead& head = {});
