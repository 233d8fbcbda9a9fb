// The report page's parts for a group of reports: the outliers first, a sortable table of every
// report's ratio to the group's median per figure, and the spread of each figure as a chart;
// and, for a fleet, one summary line a report instead of its whole section.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/JsonReader.h"

// A page of more reports than this shows each in a row of a summary table, not in a section
// of its own: a thousand sections with their charts would make a page no one can read.
const size_t kMostReportSections = 20;

// One row per report: its number, file, test, processor, runs and warnings (their count and
// the first), folded away until opened. Id "reports".
std::string ReportsSummarySection(const std::vector<ReportValue>& reports, const std::vector<std::string>& names);

// Three reports or more of one test and parameters: the outliers, furthest first (id
// "outliers"); a spread chart per figure (ids "spread-N" from 1); every report's ratio to the
// group's median per figure in a table that sorts by the column whose header is clicked (id
// "group-table", class "sortable"). Reports that cannot be grouped say why.
std::string GroupSection(const std::vector<ReportValue>& reports, const std::vector<std::string>& names);
