// The latency command's three output formats: text for people, CSV and JSON for scripts.
#pragma once

#include <string>

#include "cli/CommandLine.h"
#include "engine/latency/LatencySweep.h"
#include "report/ReportValue.h"

// The report as one value, for the JSON writer (and for whatever is added to every report):
// test, pages {requested, huge_obtained}, rows [{size_kb, pages, huge_kb, chains,
// ns_per_load, misses_in_flight, loads_per_round}], warnings.
ReportValue LatencyAsValue(const LatencySweep& sweep);

// A title, then one line per size, page size and chain count.
std::string RenderLatencyText(const LatencySweep& sweep);
// A header, then the rows.
std::string RenderLatencyCsv(const LatencySweep& sweep);
std::string RenderLatencyJson(const LatencySweep& sweep);

std::string RenderLatencyReport(const LatencySweep& sweep, CliFormat format);
