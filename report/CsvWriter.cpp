// CSV text of a table of report values.
#include "report/CsvWriter.h"

#include "report/NumberText.h"

namespace {

// A decimal number written as text ("-12.5", "+3") is read as that number, not as a formula.
bool IsDecimalNumber(const std::string& text)
{
    // At most one sign is skipped and at least one digit is required, so "-" and "+." are not
    // numbers. "-1e5" is not one either, since 'e' is neither a digit nor a point.
    const size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (size_t i = sign; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

}  // namespace

bool CsvStartsFormula(const std::string& text)
{
    // The emptiness test has to come first, because text[0] is read right after it. "-12.5" starts
    // with a listed character but is let through as a number, while "-A1" is reported.
    return !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos &&
           !IsDecimalNumber(text);
}

void CsvTable::AddColumn(const std::string& name, bool quoteText)
{
    columns.push_back({name, quoteText});
}

void CsvTable::AddNumberedColumns(const std::string& name, int count)
{
    // Numbering starts at 1, and a count of zero or less adds no column.
    for (int i = 1; i <= count; ++i)
        AddColumn(name + "_" + std::to_string(i));
}

std::string CsvQuoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvField(const std::string& text)
{
    // This test comes before the one for commas and quotes, so the apostrophe ends up inside the
    // quotes: =A1 becomes "'=A1".
    if (CsvStartsFormula(text))
        return CsvQuoted("'" + text);
    const bool needsQuotes = text.find_first_of(",\"\r\n") != std::string::npos;
    return needsQuotes ? CsvQuoted(text) : text;
}

std::string CsvValue(const ReportValue& value, bool quoteText)
{
    switch (value.kind) {
    case ReportValue::Kind::Bool:   return value.boolean ? "true" : "false";
    case ReportValue::Kind::Whole:  return std::to_string(value.whole);
    case ReportValue::Kind::Number: return FixedText(value.number, value.decimals, "");
    case ReportValue::Kind::Text:
        // A formula text goes through CsvField even in a quoted column, because only that path
        // adds the apostrophe.
        return quoteText && !CsvStartsFormula(value.text) ? CsvQuoted(value.text) : CsvField(value.text);
    default:                        return "";
    }
}

std::string WriteCsv(const CsvTable& table)
{
    std::string out;
    for (size_t c = 0; c < table.columns.size(); ++c)
        out += (c > 0 ? "," : "") + CsvField(table.columns[c].name);
    out += "\n";
    for (const std::vector<ReportValue>& row : table.rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            // A row longer than the header still has its extra values written, as unquoted
            // columns; the bounds test keeps the lookup inside the vector.
            const bool quote = c < table.columns.size() && table.columns[c].quoteText;
            out += (c > 0 ? "," : "") + CsvValue(row[c], quote);
        }
        out += "\n";
    }
    return out;
}
