// The bandwidth command's report as text, CSV and JSON, built from one report value.
#pragma once

#include <string>

#include "cli/bandwidth/BandwidthReport.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

// The whole report as one value: test, parameters, kernels, levels, results, peak, warnings.
// JSON writes it as it is; text and CSV take their figures from the same report.
ReportValue BandwidthAsValue(const BandwidthReport& report);

// A title and the two conventions, then one line per measurement, the kernels that cannot
// run here, the peak (with --peak) and the warnings.
std::string RenderBandwidthText(const BandwidthReport& report);
// A header, then one row per measurement: the medians, then each run's kernel MB/s.
std::string RenderBandwidthCsv(const BandwidthReport& report);
// The result: the report value's parameters and parts, and per row the figures rate (the
// kernel's bytes, MiB/s) and bus_rate (with write-allocate reads, MiB/s), labelled by kernel,
// place (when the row has one), size_kb and threads.
ResultRecord BandwidthResult(const BandwidthReport& report);
