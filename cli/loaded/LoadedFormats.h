// The loaded command's report: text for people, CSV and JSON for scripts, all from one value.
#pragma once

#include <string>

#include "engine/latency/LoadedLatency.h"
#include "report/ReportValue.h"

// The whole report as one value: test, kernel, load_threads, processors, chase_kb, pages,
// idle_latency_ns, rows (one per delay: delay_ns, bandwidth_mb_s, latency_ns and its spread,
// latency_huge_ns where huge pages were measured, bytes, window_ms), warnings.
ReportValue LoadedAsValue(const LoadedLatency& loaded);

std::string RenderLoadedText(const LoadedLatency& loaded);
std::string RenderLoadedCsv(const LoadedLatency& loaded);
std::string RenderLoadedJson(const LoadedLatency& loaded);
