// The report page's tables: cells and rows, and a report's values as HTML, nested values as
// nested tables and lists, never as JSON text. Every text is escaped here.
#pragma once

#include <string>
#include <vector>

#include "report/JsonReader.h"

namespace html {

// The longest list of plain values shown whole; beyond it the first ones and how many more
// the JSON holds (per-run lists of a thousand runs would make a page nobody reads).
const size_t kListShown = 256;

// A cell of escaped text, left-aligned when 'isText' (numbers are aligned right).
std::string Cell(const std::string& text, bool isText, const char* tag = "td");
// A row of text cells.
std::string Row(const std::vector<std::string>& cells, const char* tag = "td");

// A table (or anything wider than the page) in a box of its own that scrolls sideways, so that
// the page itself stays as wide as the window.
std::string ScrollBox(const std::string& html);

// A scalar as text: null "-", booleans "yes" and "no", numbers as the report holds them.
std::string ScalarText(const ReportValue& value);
bool IsScalar(const ReportValue& value);
bool IsListOfScalars(const ReportValue& value);  // also the empty list
bool IsListOfObjects(const ReportValue& value);  // not empty

// Any value as HTML: a scalar as its text, a list of scalars as one comma-separated line, an
// object as a table of its members, a list of objects as a table of one row each, a list of
// lists as a numbered list of their values.
std::string ValueHtml(const ReportValue& value);

// An object's members as a two-column table (key, value).
std::string KeyValueTable(const ReportValue& object);

// A list of objects as a table of one row per object and one column per key. Objects of
// different keys, whose table would be mostly empty and grow as the square of the list, are
// shown one member a row instead.
std::string ObjectsTable(const ReportValue& list);

// A square list of lists of scalars whose side is the labels' count, as a table with the
// labels along both sides and 'corner' in the top left; "" when the value is not such a
// matrix.
std::string MatrixTable(const ReportValue& matrix, const std::vector<std::string>& labels,
                        const std::string& corner);

}  // namespace html
