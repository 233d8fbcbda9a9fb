// The one CSV writer (RFC 4180): a header line, then one line per row of report values.
#pragma once

#include <string>
#include <vector>

#include "report/ReportValue.h"

struct CsvColumn
{
    std::string name;
    bool quoteText = false;  // texts in it always quoted (free text); else only when needed
};

struct CsvTable
{
    std::vector<CsvColumn> columns;
    std::vector<std::vector<ReportValue>> rows;  // as many values as columns, or fewer

    void AddColumn(const std::string& name, bool quoteText = false);
    // name_1, name_2, ..., name_count
    void AddNumberedColumns(const std::string& name, int count);
};

// The text as a quoted CSV field, quotes doubled, whether or not it needs quoting.
std::string CsvQuoted(const std::string& text);

// A text a spreadsheet would take for a formula: one that starts with '=', '+', '-', '@', a
// tab or a carriage return and is not a decimal number ("-12.5").
bool CsvStartsFormula(const std::string& text);

// The text as a CSV field: quoted only when it holds a comma, quote or line break, so plain
// captions stay as they are; one that would start a formula is quoted with a ' in front, so
// a spreadsheet shows it as text.
std::string CsvField(const std::string& text);

// One value as a field: numbers with their fixed decimals, an empty field for a missing one,
// booleans as true and false. Arrays and objects have no field of their own: empty.
std::string CsvValue(const ReportValue& value, bool quoteText);

// The header (each name a field as CsvField writes it) and the rows, every line ending in '\n'.
std::string WriteCsv(const CsvTable& table);
