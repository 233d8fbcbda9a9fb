// A result record as the OpenMetrics text exposition, for Prometheus: one gauge family per
// figure name, its samples the medians in the base unit; what the program and machine are;
// when the run started. No sample carries a timestamp, so the same text also serves
// node_exporter's textfile collector (whose parser takes "# UNIT" and "# EOF" as comments).
#pragma once

#include <string>

#include "report/ResultRecord.h"

// The exposition, "# EOF" last:
//   tarvolen_<test>_<figure>_<base unit> (no unit suffix for counts): # TYPE gauge, # UNIT
//     where there is a unit, # HELP; a sample per figure with its labels, the median of its
//     runs in the base unit; a figure missing from every run has no sample.
//   tarvolen_info 1 {test, version, cpu_model, os, kernel, host: those the machine records}
//   tarvolen_<test>_last_run_timestamp_seconds: the run's start, when the machine records it.
// Names and label names are mapped to [a-zA-Z_][a-zA-Z0-9_]*; a label name met twice gets
// "_2", "_3" after it.
std::string RenderOpenMetrics(const ResultRecord& record);

// A label value as the exposition quotes it: backslash, double quote and line feed escaped;
// the other characters a terminal acts on (cli's output reaches one) replaced with U+FFFD.
std::string OpenMetricsLabelValue(const std::string& utf8);
