// Reports for the fuzz targets, read as tarvolen-cli reads them, then with numbers changed
// behind the reader's back: what reaches the page and the charts must hold whatever it is.
//
// Input: one byte, the count of changes (modulo 8); per change two bytes (which number, in
// document order, modulo the numbers there are) and eight (its new value, a double's bits;
// NaN and infinities leave it as it is); then report A, optionally a zero byte and report B.
#pragma once

#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "report/JsonReader.h"

struct FuzzReports
{
    std::vector<ReportValue> reports;  // one or two
    std::vector<std::string> names;  // "A", "B"
};

// Reads the reports and checks each as the reports' loader does (the JSON reader, the format
// version, the figures' range), then makes the changes. False when a report is refused; the
// refusal is checked to be one line.
bool ReadFuzzReports(FuzzInput& input, FuzzReports& out);
