// The c2c command's report: the one-way latency matrix, its spread and the store/load
// handover matrix, as text, CSV and JSON from one value.
#pragma once

#include <string>

#include "engine/latency/CoreToCoreMatrix.h"
#include "report/ReportValue.h"

// test, processors, samples, round_trips_per_sample, matrix_ns (lock cmpxchg, null on the
// diagonal), matrix_p10_ns, matrix_p90_ns, handover_ns and its p10 and p90, warnings.
ReportValue C2cAsValue(const CoreToCoreMatrix& matrix);

std::string RenderC2cText(const CoreToCoreMatrix& matrix);
std::string RenderC2cCsv(const CoreToCoreMatrix& matrix);
std::string RenderC2cJson(const CoreToCoreMatrix& matrix);
