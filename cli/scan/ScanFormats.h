// The three output formats of a scan: text for people, CSV and JSON for scripts.
#pragma once

#include <string>

#include "cli/scan/ScanReport.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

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

// The result: the head's machine, parameters {from_kb, to_kb, steps_per_doubling, threads,
// kernel (a table kernel's)}, runs, warnings; its own parts placement (with several threads),
// pages, points, levels, tlb_reach_kb, levels_note and reported_source; and per size the
// figures copy_rate (MiB/s), latency (ns per load) and, where the chain ran in huge pages,
// latency_huge, labelled by size_kb.
ResultRecord ScanResult(const ScanReport& report, const ScanReportHead& head = {});

// The result's JSON report: test, format_version, parameters, placement, runs, pages, points,
// levels, tlb_reach_kb, levels_note, reported_source, figures, warnings.
std::string RenderScanJson(const ScanReport& report, const ScanReportHead& head = {});
