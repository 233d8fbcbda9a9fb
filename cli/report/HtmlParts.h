// The report page's sections, each a piece of HTML.
#pragma once

#include <string>
#include <vector>

#include "cli/compare/JsonReader.h"

// One report: its file, test and parameters, the machine, the warnings, every array of
// objects as a table (its numbers and texts; per-run lists are left to the JSON) and the
// chart its test has (the scan's curves, the tests' bars).
std::string ReportSection(const JsonValue& report, const std::string& name, size_t number);

// Two reports: the comparison with intervals; three or more: each one's ratio to the group and
// the outliers; with the overlay chart. Reports that cannot be compared say why.
std::string ComparisonSection(const std::vector<JsonValue>& reports,
                              const std::vector<std::string>& names);

// An SVG document as an element to put inside HTML (without its XML declaration).
std::string InlineSvg(const std::string& svgDocument);
