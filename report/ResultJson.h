// A result record as its JSON report: the one writer every command's --format json goes
// through.
#pragma once

#include <string>

#include "report/ResultRecord.h"
#include "report/ReportValue.h"

// The report as a value: machine and self_checks (when recorded), test, format_version,
// parameters, runs, the command's own parts (detail's members, in order), figures, warnings.
// Each figure: {name, labels {..}, unit, better, judged, median, p10, p90, min, max, runs [..]},
// the summary by SampleSummary's one percentile rule; a missing value is null.
ReportValue ResultAsValue(const ResultRecord& record);

// The same as a JSON document.
std::string RenderResultJson(const ResultRecord& record);

// One figure's object of "figures".
ReportValue FigureAsValue(const ResultFigure& figure);
