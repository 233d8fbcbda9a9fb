// Quoted CSV fields and numbers.
#include "cli/text/CsvText.h"

#include "cli/text/NumberText.h"

// Builds CSV text from strings and numbers. CsvField looks for characters that force quoting and
// hands such texts to CsvQuoted; the two appending functions put a comma before each field, so
// they continue a line that already has its first field.
std::string CsvQuoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // The extra quote goes in before the original one, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvField(const std::string& text)
{
    const bool needsQuotes = text.find_first_of(",\"\r\n") != std::string::npos;
    return needsQuotes ? CsvQuoted(text) : text;
}

std::string CsvNumber(double value, int decimals)
{
    return FixedText(value, decimals, "");
}

void AppendNumberedColumns(std::string& line, const char* name, int runs)
{
    for (int run = 1; run <= runs; ++run)
        line += std::string(",") + name + "_" + std::to_string(run);
}

void AppendCsvNumbers(std::string& line, const std::vector<double>& values, int decimals)
{
    for (double value : values)
        line += "," + CsvNumber(value, decimals);
}
