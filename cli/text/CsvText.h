// Small pieces of CSV text (RFC 4180): quoted fields and numbers.
#pragma once

#include <string>
#include <vector>

// The text as a quoted CSV field, quotes doubled, whether or not it needs quoting.
std::string CsvQuoted(const std::string& text);

// The text as a CSV field: quoted only when it holds a comma, quote or line break, so plain
// captions stay as they are.
std::string CsvField(const std::string& text);

// A number as a CSV field: fixed decimals, an empty field when there is none (NaN).
std::string CsvNumber(double value, int decimals);

// Appends the header fields ",name_1,name_2,...,name_runs".
void AppendNumberedColumns(std::string& line, const char* name, int runs);

// Appends ",v1,v2,..." with each value as CsvNumber(value, decimals).
void AppendCsvNumbers(std::string& line, const std::vector<double>& values, int decimals);
