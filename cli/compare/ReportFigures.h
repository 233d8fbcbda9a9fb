// A report's figures as compare pairs them: each with the place it was measured and the median
// it is compared by, from a report of any format.
#pragma once

#include <string>
#include <vector>

#include "report/JsonReader.h"
#include "report/ResultRecord.h"

struct PlacedFigure
{
    ResultFigure figure;      // name, labels, unit, better, judged and runs
    std::string key;          // figure.Key(): pairs it with the same figure of another report
    std::string place;        // its labels as a key: the figures of one place are one measurement
    std::string measurement;  // the place for people: "L1 stage", "4 KB", "size_kb 64, chains 1"
                              // (format 2: its labels, a lone "measurement" label by its value)
    double median;            // the report's median (format 1) or its runs' (NaN: none)
};

struct ReportFigures
{
    std::string test;
    int format = 1;        // the report's format: 1 without "figures", 2 with them
    ReportValue parameters;  // an object, empty when the report has none
    int runs = 1;
    std::vector<PlacedFigure> figures;  // in the report's order, each key once
};

// Reads a report that tarvolen-cli wrote with --format json. A report with "figures" (format 2)
// is read by ReadResult; one without them is of format 1, a sweep, cache, width or scan whose
// figures come from its "measurements" or "points" (FormatOneFigures). False, with 'error' one
// line naming the report by 'name' and what is at fault, also for a figure given twice.
bool ReadReportFigures(const ReportValue& report, const std::string& name, ReportFigures& out,
                       std::string& error);
