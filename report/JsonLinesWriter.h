// A result record as JSON Lines, for warehouses that load newline-delimited JSON: one object
// a line for each figure and run.
#pragma once

#include <string>

#include "report/ResultRecord.h"

// A line per figure and run, in the record's order, a run its figure missed left out:
//   {"metric": "tarvolen_<test>_<figure>", "value": 3.48, "unit": "ns",
//    "labels": {...}, "timestamp": "2027-01-04T07:00:00Z"}
// The value is in the figure's own unit, which "unit" names (UnitName). Every label's value
// is a text: the figure's labels, then "test", "run" (from 1), "host" and "cpu_model" (when the
// machine records them), then the parameters flattened ("a.b" inside an object, lists joined
// with commas), each under a name no label before it took. The timestamp is the run's start,
// null when not recorded.
std::string RenderJsonLines(const ResultRecord& record);
