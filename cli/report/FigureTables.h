// The page's tables of a report of format 2 and later state its figures: each member of the
// command's own that holds a figure's median or runs (bandwidth's "mb_s", latency's
// "ns_per_load", c2c's "matrix_ns", ...) shows that figure of the record instead, so that the
// tables and the chart agree with the figures compare judges. The file itself is unchanged.
#pragma once

#include "report/JsonReader.h"
#include "report/ResultRecord.h"

// The report with those members holding the record's figures: a median where the member
// holds one, each run in its "_runs" list, the runs' p10 and p90 in "_runs_p10" and
// "_runs_p90"; a figure that no run measured as null. Members no figure matches stay as
// written; a report of another test, or of format 1, comes back as it is.
ReportValue WithFiguresInTables(const ReportValue& report, const ResultRecord& record);
