// The latency command's three output formats: text for people, CSV and JSON for scripts.
#pragma once

#include <string>

#include "cli/latency/LatencyRuns.h"
#include "engine/latency/LatencySweep.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

// The result: parameters {sizes_kb, chains, pages}, runs, warnings; its own parts pages
// {requested, huge_obtained} and rows [{size_kb, pages, huge_kb, chains, ns_per_load and
// misses_in_flight (each the median of the runs, with its _runs, _runs_p10 and _runs_p90),
// loads_per_round}]; and per row the figures latency (ns per load, lower is better) and
// misses_in_flight (count, higher is better), labelled by size_kb, pages and chains.
ResultRecord LatencyResult(const LatencyRuns& runs, const std::vector<int>& sizesKB,
                           const std::vector<int>& chains);

// A title, then one line per size, page size and chain count; with several runs the
// spread of each row's runs beside its median.
std::string RenderLatencyText(const LatencyRuns& runs);
// A header, then the rows: the medians, then the runs' p10 and p90 and one column per run
// of ns per load.
std::string RenderLatencyCsv(const LatencyRuns& runs);

// The same of a single run.
std::string RenderLatencyText(const LatencySweep& sweep);
std::string RenderLatencyCsv(const LatencySweep& sweep);
