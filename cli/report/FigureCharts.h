// The charts of reports of format 2 and later, drawn from the record's figures: each figure's
// median, made again from its runs, is what the chart shows, whatever the command's own
// members beside it say. What no figure holds (processor order, levels, the idle latency)
// comes from the record's detail.
#pragma once

#include <string>

#include "report/ResultRecord.h"

// The chart of the record's test; "" for another test, or figures that do not make the chart.
std::string FigureChartSvg(const ResultRecord& record);
