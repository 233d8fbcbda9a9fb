// report FILE.json... --html FILE.html: one self-contained page (styles and SVG charts inline,
// nothing fetched) with each report's machine, warnings, tables and chart, and the comparison
// of the reports when there are several.
#pragma once

#include <string>
#include <vector>

#include "report/JsonReader.h"

// The whole page for the reports (already read; 'names' their files as UTF-8). Everything
// taken from a report is HTML-escaped. The page's parts carry ids for tests: "report-N" per
// report, "chart-N" around its chart, "comparison" and "comparison-chart". More than
// kMostReportSections reports (cli/report/GroupSections.h): the comparison first, without the
// overlay chart, then a summary row per report ("reports") instead of their sections.
std::string HtmlPage(const std::vector<ReportValue>& reports, const std::vector<std::string>& names);

// Text for HTML content or a double-quoted attribute.
std::string HtmlText(const std::string& utf8);
