// The report page's comparison, a piece of HTML (each report's own section: ReportSections.h).
#pragma once

#include <string>
#include <vector>

#include "report/JsonReader.h"

// Two reports: the comparison with intervals; three or more: each one's ratio to the group and
// the outliers; with the overlay chart. Reports that cannot be compared say why.
std::string ComparisonSection(const std::vector<ReportValue>& reports,
                              const std::vector<std::string>& names);

// An SVG document as an element to put inside HTML (without its XML declaration).
std::string InlineSvg(const std::string& svgDocument);
