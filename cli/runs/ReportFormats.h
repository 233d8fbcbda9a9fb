// The three output formats of a test report: text for people, CSV and JSON for scripts.
#pragma once

#include <string>

#include "cli/CommandLine.h"
#include "cli/runs/Report.h"

// Rates as the program stores them are written with six decimals (as its "%f" texts show
// them), precise rates and microseconds with three. Every line ends with '\n'.

// One block per measurement: caption, rate text, then one labelled line each for the rates,
// their minimum / median / maximum, the milliseconds, the microseconds and the precise rates.
std::string RenderText(const TestReport& report);

// A header line, then one row per measurement; per-run values in numbered columns
// (rate_1 .. rate_N and so on). Fields holding a comma, quote or line break are quoted.
std::string RenderCsv(const TestReport& report);

// One object: test, parameters, runs, measurements, warnings.
std::string RenderJson(const TestReport& report);

std::string RenderReport(const TestReport& report, CliFormat format);
