// Numbers as fixed-point text, the same in every report format.
#pragma once

#include <string>

// A number with the given count of decimals ("%.*f"), from 1e15 on its shortest exact form
// ("1e+59"), never cut; with a negative count (ReportValue::kRoundTrip) the shortest text that
// reads back the same throughout; 'missing' for NaN and infinities.
std::string FixedText(double value, int decimals, const char* missing);
