// JSON strings, numbers and arrays of numbers.
#include "cli/text/JsonText.h"

#include <cstdio>

#include "cli/text/NumberText.h"

// Builds JSON values as strings, each array function joining the results of the function for its
// elements. Separators go in before every element but the first, so an empty list gives [] and no
// comma trails.
std::string JsonString(const std::string& utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test
        // below 0x20; as unsigned it is 195 and goes through unchanged.
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':  out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonNumber(double value, int decimals)
{
    return FixedText(value, decimals, "null");
}

std::string JsonNumberArray(const std::vector<double>& values, int decimals)
{
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += JsonNumber(values[i], decimals);
    }
    out += "]";
    return out;
}

std::string JsonNumberArrays(const std::vector<std::vector<double>>& lists, int decimals)
{
    std::string out = "[";
    for (size_t i = 0; i < lists.size(); ++i)
        out += (i > 0 ? ", " : "") + JsonNumberArray(lists[i], decimals);
    return out + "]";
}

std::string JsonStringArray(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i)
        out += (i > 0 ? ", " : "") + JsonString(texts[i]);
    return out + "]";
}
