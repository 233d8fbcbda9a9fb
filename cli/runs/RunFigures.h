// A figure measured in each of several runs (--repeat) as latency, loaded and c2c report it:
// the median of the runs, each run's value, and their spread by SampleSummary's rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/latency/SampleSpread.h"
#include "report/CsvWriter.h"
#include "report/ReportValue.h"

// One figure's value in every run, in run order; NaN where a run did not measure it.
using RunValues = std::vector<double>;

// Adds 'name' (the median of the runs), then AddRunLists'.
void AddRunFigure(ReportValue& object, const std::string& name, const RunValues& runs, int decimals);
// Adds 'name_runs' (each run's value) and 'name_runs_p10', 'name_runs_p90' (the runs' 10th
// and 90th percentiles).
void AddRunLists(ReportValue& object, const std::string& name, const RunValues& runs, int decimals);

// The CSV columns of such a figure beyond its median: name_runs_p10, name_runs_p90 and
// name_1 .. name_N, one per run; RunFigureCells gives their cells in that order.
void AddRunFigureColumns(CsvTable& table, const std::string& name, int runs);
std::vector<ReportValue> RunFigureCells(const RunValues& runs, int decimals);

// The runs' spread for text: "11.9 .. 13.0" (p10 .. p90).
std::string RunSpreadText(const RunValues& runs, int decimals);

// Appends those of 'lines' that 'into' does not hold yet: the runs' warnings, each once.
void AddEachOnce(std::vector<std::string>& into, const std::vector<std::string>& lines);

// The runs' spreads of one figure as one: the median of their medians, of their p10s and of
// their p90s; the largest count. A run's spread that is nullptr or counts 0 samples was not
// measured: NaN among 'medians' (each run's median, appended in run order), left out of the
// medians. Count 0 when no run measured it.
SampleSpread MergedSpread(const std::vector<const SampleSpread*>& spreads, RunValues& medians);

// What a repeating command calls before each run: with several runs, a progress line
// "[run 2/5] <command>" on standard error.
std::function<void(int run, int runs)> SayRunStarting(const std::string& command);

// "[run 2/5] " before a progress line of run 'run' (from 0) of 'runs'; "" for a single run.
std::string RunPrefix(int run, int runs);
