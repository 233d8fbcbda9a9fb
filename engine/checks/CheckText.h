// Numbers as the self-checks' warnings write them: durations, rates, sizes and shares, in
// plain English units, independent of any locale.
#pragma once

#include <cstdint>
#include <string>

// 'value' rounded to 'digits' significant digits, written without an exponent: 36170.4 with
// four gives "36170", 123.456 "123.5", 0.0012345 "0.001235". "?" for NaN and infinities.
std::string SignificantText(double value, int digits);

// A whole number: 1953125.4 gives "1953125". "?" for NaN and infinities.
std::string WholeText(double value);

// Nanoseconds in the largest unit that keeps at least one whole one, four significant digits:
// "850 ns", "12.35 us", "4.100 ms", "2.000 s". "?" for NaN and infinities.
std::string DurationText(double ns);

// A fraction as a percentage with at most three significant digits, trailing zeros dropped:
// 0.073 gives "7.3%", 0.02 "2%", 0.36666 "36.7%".
std::string PercentText(double fraction);

// "48 KB"
std::string KbText(uint64_t kb);
