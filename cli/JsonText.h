// Small pieces of JSON and CSV text: strings, numbers and arrays of numbers.
#pragma once

#include <string>
#include <vector>

// A UTF-8 text as a JSON string: quotes, backslashes and control characters escaped,
// everything else (UTF-8 sequences included) passed through.
std::string JsonString(const std::string& utf8);

// A number with the given count of decimals ("%.*f"); null for NaN and infinities, which
// JSON cannot hold.
std::string JsonNumber(double value, int decimals);

// [a, b, c] from the numbers, each as JsonNumber(value, decimals).
std::string JsonNumberArray(const std::vector<double>& values, int decimals);

// ["a", "b"] from the texts, each as JsonString.
std::string JsonStringArray(const std::vector<std::string>& texts);

// A number as fixed text with the given decimals ("%.*f"), or 'missing' for NaN/infinity.
std::string FixedText(double value, int decimals, const char* missing);

// The text as a quoted CSV field, quotes doubled, whether or not it needs quoting.
std::string CsvQuoted(const std::string& text);
