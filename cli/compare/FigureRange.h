// The rates and latencies of a report from elsewhere, checked before anything reads them: a
// negative or zero rate would be compared, charted and judged as if it had been measured.
#pragma once

#include <string>

#include "report/JsonReader.h"

// Every rate (MB/s) and latency (ns) a report holds lies within these, or is null where it
// is missing. The largest rate a report can hold is a whole-millisecond rate of 0 ms (the
// megabytes times 100000) summed over hundreds of threads, some 1e10; no latency is below a
// tenth of a nanosecond. The ratio of the largest to the smallest stays within what the JSON
// reader reads, so a comparison's own JSON reads back.
const double kSmallestFigure = 1e-6;
const double kLargestFigure = 1e12;

// True when every number under a rate's or a latency's key ("copy_mb_s", "latency_ns_runs",
// "median", "matrix_ns", ..., and the "runs" of each entry of "figures"), at any depth, lies
// within the range above. Otherwise 'error' is one line: the file's name, where the number is,
// the number and what a figure must be.
bool CheckFigureRanges(const JsonValue& report, const std::string& name, std::string& error);

// What the reports' loader checks of each report it has read, before anything reads it: its
// format version (CheckFormatVersion), by report as by compare, then CheckFigureRanges.
bool CheckLoadedReport(const JsonValue& report, const std::string& name, std::string& error);
