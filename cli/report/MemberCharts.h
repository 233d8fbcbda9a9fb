// The charts of reports saved before every command wrote "figures" (format 1), read from each
// command's own members.
#pragma once

#include <string>

#include "report/ResultRecord.h"

// The chart of the record's test from the members in its detail; "" for another test, or
// members that do not make the chart.
std::string MemberChartSvg(const ResultRecord& record);
