// Reports saved before every command wrote "figures" (format 1): sweep, cache and width with
// their "measurements", scan with its "points", read into the figures compare pairs.
#pragma once

#include <string>

#include "cli/compare/ReportFigures.h"

// Whether 'test' is one that format 1 reports could be compared for.
bool IsFormatOneTest(const std::string& test);

// Sweep, cache and width give "median" (the stored rate, not judged) and "precise_median" per
// measurement, labelled by its name ("16 MB", "L1 stage"); scans give "copy_mb_s" and
// "latency_ns" per size. Each median is the stored one; the runs come from the arrays beside
// it when the report holds them. 'out' holds the test; false, with 'error' one line naming
// the report by 'name' and the field at fault.
bool ReadFormatOneFigures(const ReportValue& report, const std::string& name, ReportFigures& out,
                          std::string& error);

// Reports of both formats: the figures of those of format 1 renamed as format 2 names them
// ("precise_median" is "precise_rate", "latency_ns" "latency"), so that an old report pairs
// with a new one.
void NameAsTheNewest(std::vector<ReportFigures>& reports);
