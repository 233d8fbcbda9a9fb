// The one JSON writer: a report value as JSON text, laid out as the value says.
#pragma once

#include <string>

#include "report/ReportValue.h"

// A UTF-8 text as a JSON string: quotes, backslashes and control characters escaped (C0 as
// JSON needs, and DEL, C1, U+2028, U+2029 and the bidirectional overrides as \u escapes, so
// that JSON shown on a terminal cannot act on it), everything else passed through.
std::string JsonString(const std::string& utf8);

// A number with the given count of decimals ("%.*f"), or with 17 significant digits for
// ReportValue::kRoundTrip (reading it back gives the same double); null for NaN and
// infinities, which JSON cannot hold.
std::string JsonNumber(double value, int decimals);

// [a, b, c] from the numbers, each as JsonNumber(value, decimals).
std::string JsonNumberArray(const std::vector<double>& values, int decimals);

// The value as JSON. 'indent' is the column at which the line holding it starts: where a
// value laid out in lines puts its closing bracket.
std::string WriteJsonValue(const ReportValue& value, int indent = 0);

// A whole document: the value and a final line break.
std::string WriteJsonDocument(const ReportValue& value);
