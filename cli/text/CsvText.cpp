// Quoted CSV fields and numbers.
#include "cli/text/CsvText.h"

#include "cli/text/NumberText.h"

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
    const bool needsQuotes = text.find_first_of(",\"\r\n") != std::string::npos;
    return needsQuotes ? CsvQuoted(text) : text;
}

std::string CsvNumber(double value, int decimals)
{
    return FixedText(value, decimals, "");
}
