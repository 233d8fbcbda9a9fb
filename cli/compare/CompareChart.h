// compare --chart: the reports read back into the overlay chart's data.
#pragma once

#include <string>
#include <vector>

#include "cli/chart/OverlayChart.h"
#include "cli/compare/CompareReports.h"

// Reports already checked to be of one test with the same parameters ('grouped' read from
// them). Scans give their copy and latency medians per size; the other tests their precise
// median per measurement (the stored median where the precise one is missing).
OverlayData OverlayDataOf(const std::vector<JsonValue>& reports, const GroupedReports& grouped,
                          const std::vector<std::string>& labels);
