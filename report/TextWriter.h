// The one text writer: report values as text for people, in labelled lines and tables.
#pragma once

#include <string>
#include <vector>

#include "report/ReportValue.h"

// One value as text: numbers with their fixed decimals, "-" for a missing one, booleans as
// true and false; an array's items joined by 'separator'.
std::string TextValue(const ReportValue& value, const char* separator = "  ");

// "label" padded with spaces to 'width', then one space and the value's text, then '\n'.
std::string LabelledLine(const std::string& label, size_t width, const ReportValue& value,
                         const char* separator = "  ");

struct TextColumn
{
    enum class Align { Left, Right };
    Align align = Align::Right;
    size_t width = 0;      // cells are padded to this width
    bool fitWidest = true;  // the widest cell widens the whole column; else it only overflows
};

struct TextTable
{
    std::vector<TextColumn> columns;
    std::string gap;                           // between two columns
    std::vector<std::vector<ReportValue>> rows;  // the header is a row of texts
};

// One line per row, cells padded to their column's width; no line ends in a space.
std::string WriteTextTable(const TextTable& table);
