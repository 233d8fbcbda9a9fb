// One report's section of the report page: its facts, machine, warnings, chart and tables.
#pragma once

#include <string>

#include "report/JsonReader.h"

// The report read from the file 'name' (UTF-8) as section "report-<number>": its plain
// values, parameters, machine and warnings, the chart its command draws (in "chart-<number>"),
// then every other value in the report's order, lists of objects and matrices as tables,
// nested values as nested tables and lists. Wide tables scroll in a box of their own. Chart
// and tables state the record's figures (ReportChartSvg, WithFiguresInTables); a report whose
// figures do not read gets a warning and no chart.
std::string ReportSection(const ReportValue& report, const std::string& name, size_t number);
