// The loaded command's report: text for people, CSV and JSON for scripts.
#pragma once

#include <string>

#include "cli/loaded/LoadedRuns.h"
#include "engine/latency/LoadedLatency.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

// The result: parameters {kernel, load_threads, pages} as run, runs, warnings; its own parts
// kernel, load_threads, chase_processor, load_processors, chase_kb, load_kb, pages,
// idle_latency_ns (and its runs), rows (one per delay: delay_ns, bandwidth_mb_s, latency_ns
// and its spread, latency_huge_ns where huge pages were measured, bytes, window_ms; each the
// median of the runs, followed by latency_ns, latency_huge_ns and bandwidth_mb_s of each run
// with the runs' p10 and p90); and per delay step the figures latency (ns per load, lower is
// better), latency_huge where the chain ran in huge pages, and load_rate (the load's MiB/s),
// labelled by delay_ns.
ResultRecord LoadedResult(const LoadedRuns& runs);
// With several runs the text adds the runs' spread of the latency, CSV a column per run.
std::string RenderLoadedText(const LoadedRuns& runs);
std::string RenderLoadedCsv(const LoadedRuns& runs);

// The same of a single run.
std::string RenderLoadedText(const LoadedLatency& loaded);
std::string RenderLoadedCsv(const LoadedLatency& loaded);
