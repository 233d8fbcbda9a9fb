// The loaded command's report: text for people, CSV and JSON for scripts, all from one value.
#pragma once

#include <string>

#include "cli/loaded/LoadedRuns.h"
#include "engine/latency/LoadedLatency.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

// The whole report as one value: test, kernel, load_threads, processors, chase_kb, pages,
// idle_latency_ns, rows (one per delay: delay_ns, bandwidth_mb_s, latency_ns and its spread,
// latency_huge_ns where huge pages were measured, bytes, window_ms; each the median of the
// runs, followed by latency_ns, latency_huge_ns and bandwidth_mb_s of each run with the
// runs' p10 and p90), runs, warnings.
ReportValue LoadedAsValue(const LoadedRuns& runs);
// The result: parameters {kernel, load_threads, pages} as run, the report value's parts, and
// per delay step the figures latency (ns per load, lower is better), latency_huge where the
// chain ran in huge pages, and load_rate (the load's MiB/s), labelled by delay_ns.
ResultRecord LoadedResult(const LoadedRuns& runs);
// With several runs the text adds the runs' spread of the latency, CSV a column per run.
std::string RenderLoadedText(const LoadedRuns& runs);
std::string RenderLoadedCsv(const LoadedRuns& runs);

// The same of a single run.
ReportValue LoadedAsValue(const LoadedLatency& loaded);

std::string RenderLoadedText(const LoadedLatency& loaded);
std::string RenderLoadedCsv(const LoadedLatency& loaded);
