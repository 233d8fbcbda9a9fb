// compare --chart: the reports read back into the overlay chart's data.
#pragma once

#include <string>
#include <vector>

#include "cli/chart/OverlayChart.h"
#include "cli/compare/CompareReports.h"

// Reports already checked to be of one test with the same parameters ('grouped' read from
// them). Scans give their copy and latency medians per size; the other tests one panel of bars
// per judged figure's name ("latency", "precise_median"), a bar per measurement and report.
OverlayData OverlayDataOf(const std::vector<ReportValue>& reports, const GroupedReports& grouped,
                          const std::vector<std::string>& labels);
