// Small pieces of JSON text: strings, numbers and arrays of numbers.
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

// [[a, b], [c]] from the lists, each as JsonNumberArray(list, decimals).
std::string JsonNumberArrays(const std::vector<std::vector<double>>& lists, int decimals);

// ["a", "b"] from the texts, each as JsonString.
std::string JsonStringArray(const std::vector<std::string>& texts);
