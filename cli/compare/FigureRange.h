// The rates, latencies and counts of a report from elsewhere, checked before anything reads
// them: a negative or zero rate would be compared, charted and judged as if it had been
// measured.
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

// Which keys hold figures, by the names the writers give them: a key that ends in a rate's or
// a latency's unit ("mb_s", "copy_mb_s", "bandwidth_mib_s", "matrix_ns"), a summary of the
// runs ("median", "min", "max", "p10", "p90", "rates", each also after "precise_" and
// "thread_"), "ns_per_load" or "misses_in_flight"; each also with "_runs", "_runs_p10" or
// "_runs_p90" after it. Not figures: what was asked ("delay_ns"), a difference of two
// latencies that may fall below 0 ("tlb_ns"), and a report's "machine", "self_checks" and
// "parameters". A load's "bandwidth_mb_s" may be 0: the load moved nothing in its window.
//
// True when every number under such a key (in its arrays, at any depth), and in the "runs" of
// each entry of "figures", lies within its range. Otherwise 'error' is one line: the file's
// name, where the number is, the number and what a figure must be.
bool CheckFigureRanges(const ReportValue& report, const std::string& name, std::string& error);

// What the reports' loader checks of each report it has read, before anything reads it: its
// format version (CheckFormatVersion), by report as by compare, then CheckFigureRanges.
bool CheckLoadedReport(const ReportValue& report, const std::string& name, std::string& error);
