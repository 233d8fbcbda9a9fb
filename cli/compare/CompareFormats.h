// The three output formats of a comparison.
#pragma once

#include <cstddef>
#include <string>

#include "cli/CommandLine.h"
#include "cli/compare/CompareReports.h"

// Figures with three decimals, ratios with four; a missing one is "-" in text, empty in CSV
// and null in JSON. A column group per figure name that any measurement holds, in the order
// they first appear. Every line ends with '\n'.
//
// text: a title naming the test, its parameters, both files and their runs, then a table with
//       one row per measurement: for each figure A, B and B/A under a row of units (a table
//       per figure where one table of them all would be wider than kCompareTextColumns), then
//       the notes.
// csv:  measurement, then FIGURE_a, FIGURE_b, FIGURE_ratio per figure.
// json: {"test", "parameters", "a": {"file", "runs"}, "b": {...},
//        "measurements": [{"name", FIGURE: {"unit", "a", "b", "ratio"}, ...}], "notes"}
// How wide compare's text tables may be.
const size_t kCompareTextColumns = 120;

std::string RenderComparison(const Comparison& comparison, const std::string& fileA,
                             const std::string& fileB, CliFormat format);
