// The three output formats of a test report: text for people, CSV and JSON for scripts.
#pragma once

#include <string>

#include "cli/runs/Report.h"
#include "report/ResultRecord.h"

// In CSV and JSON, rates as the program stores them are written with six decimals (as its
// "%f" texts show them), precise rates and microseconds with three. Every line ends with '\n'.

// The machine and the self-checks when the report holds them, then one block per
// measurement: its English name beside the window's caption and rate text (quoted), the
// precise rate to four significant digits and the stored whole-ms rate in whole MB/s, each
// with its elapsed time; with several runs the median with min, p10, p90, max and the spread
// (cv), and every run's figure.
std::string RenderText(const TestReport& report);

// A header line, then one row per measurement; per-run values in numbered columns
// (rate_1 .. rate_N and so on). Fields holding a comma, quote or line break are quoted.
std::string RenderCsv(const TestReport& report);

// The name compare pairs a measurement by: "16 MB" (a sweep's block), "L1 stage", "main
// memory", "8-bit", "64-bit MMX"; "measurement N" for what it cannot name.
std::string MeasurementName(const TestReport& report, size_t index);

// The result: the report's machine, self-checks, test, parameters, runs and warnings; its own
// parts placement (with several threads) and measurements; and per measurement the figures
// precise_rate (MiB/s, judged) and rate (the stored whole-millisecond rate, MiB/s, shown but
// not judged), labelled by the measurement's name and, with several threads, the thread count.
ResultRecord TestResult(const TestReport& report);
