// The self-checks around a test's runs as the report writes them: the checks made before
// measuring, and the warnings that judge the figures once they are measured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/runs/Report.h"
#include "engine/checks/PreRunChecks.h"
#include "report/ReportValue.h"

// The "self_checks" object: each clock's resolution and monotonicity, the warm-up's length,
// measurements and verdict, and what the checks cost.
ReportValue SelfCheckSection(const PreRunChecks& checks);

// The same in two lines for people, each ending with '\n'.
std::string SelfCheckText(const PreRunChecks& checks);

// The English name of a test's measurement, beside the window's caption: "L1 stage",
// "16-bit transfer", "8 MB block"; "measurement N" for what it cannot name.
std::string MeasurementTitle(const std::string& test, size_t index, const MeasurementRecord& record);

// The warnings on figures already measured, measurement by measurement: a stored whole-ms
// rate read from under 20 ticks of the whole-ms clock ('msTickNs' a tick), an interval under
// 20 ticks of the precise clock ('preciseTickNs'; 0: not judged), a precise rate whose runs
// spread by more than 5%, and with several threads starts too far apart, the threads whose
// times stand apart from the others' (one sentence) and a total below one thread alone.
std::vector<std::string> MeasuredFigureWarnings(const TestReport& report, uint64_t msTickNs,
                                                uint64_t preciseTickNs);
