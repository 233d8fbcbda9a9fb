// The bandwidth command's report as text, CSV and JSON, built from one report value.
#pragma once

#include <string>

#include "cli/bandwidth/BandwidthReport.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

// A title and the two conventions, then one line per measurement, the kernels that cannot
// run here, the peak (with --peak) and the warnings.
std::string RenderBandwidthText(const BandwidthReport& report);
// A header, then one row per measurement: the medians, then each run's kernel MB/s.
std::string RenderBandwidthCsv(const BandwidthReport& report);
// The result: parameters {threads, sizes_kb, peak}, runs, warnings; its own parts placement
// (with threads on their own processors), units, kernels, levels, results and peak (with
// --peak); and per row the figures rate (the kernel's bytes, MiB/s) and bus_rate (with
// write-allocate reads, MiB/s), and with several threads streaming_rate (the kernel's bytes
// while every thread streamed, MiB/s, not judged), labelled by kernel, place (when the row
// has one), size_kb and threads.
ResultRecord BandwidthResult(const BandwidthReport& report);
