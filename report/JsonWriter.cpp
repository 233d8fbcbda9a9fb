// JSON text of report values.
#include "report/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "report/NumberText.h"
#include "report/TerminalControls.h"

namespace {

// Turns a report value into JSON text by recursion: WriteJsonValue writes scalars directly and
// hands arrays and objects to Container, which has Part write each element through WriteJsonValue
// again. Each container's own layout decides its line breaks and spaces, so containers nested in
// one another may look different, while the indent travels down as an argument. The small helpers
// treat every kind but Array as an object, so they must be given containers only.
const char* Opening(const ReportValue& value)
{
    return value.kind == ReportValue::Kind::Array ? "[" : "{";
}

const char* Closing(const ReportValue& value)
{
    return value.kind == ReportValue::Kind::Array ? "]" : "}";
}

// One part of an array or object: its key (for an object) and its value.
std::string Part(const ReportValue& container, size_t i, int indent)
{
    const bool compact = container.layout == ReportValue::Layout::Compact;
    if (container.kind == ReportValue::Kind::Array)
        return WriteJsonValue(container.items[i], indent);
    const auto& member = container.members[i];
    return JsonString(member.first) + (compact ? ":" : ": ") +
           WriteJsonValue(member.second, indent);
}

const ReportValue& PartValue(const ReportValue& container, size_t i)
{
    return container.kind == ReportValue::Kind::Array ? container.items[i]
                                                      : container.members[i].second;
}

// With Lines, each part gets a line two columns deeper than indent and the closing bracket returns
// to indent: at indent 0 the parts start at column 2. Other layouts stay on one line except before
// a part marked newLine.
std::string Container(const ReportValue& value, int indent)
{
    const size_t count = value.kind == ReportValue::Kind::Array ? value.items.size()
                                                                : value.members.size();
    std::string out = Opening(value);
    if (value.layout == ReportValue::Layout::Lines) {
        // An empty container stays "[]" or "{}"; going on would put a line break between the
        // brackets.
        if (count == 0)
            return out + Closing(value);
        const std::string inner(static_cast<size_t>(indent) + 2, ' ');
        for (size_t i = 0; i < count; ++i)
            out += (i > 0 ? ",\n" : "\n") + inner + Part(value, i, indent + 2);
        return out + "\n" + std::string(static_cast<size_t>(indent), ' ') + Closing(value);
    }
    const bool compact = value.layout == ReportValue::Layout::Compact;
    for (size_t i = 0; i < count; ++i) {
        // A newLine mark on the first part has no effect. The continuation starts one column past
        // indent, under the first part when the opening bracket stands at column indent.
        if (i > 0 && PartValue(value, i).newLine)
            out += ",\n" + std::string(static_cast<size_t>(indent) + 1, ' ');
        else if (i > 0)
            out += compact ? "," : ", ";
        out += Part(value, i, indent);
    }
    return out + Closing(value);
}

}  // namespace

// JSON must escape only C0; the other terminal controls are escaped too, so that JSON on a
// terminal stays plain text.
std::string JsonString(const std::string& utf8)
{
    std::string out = "\"";
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '"':  out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            // The length is in bytes, and 0 means no control starts here; other bytes are then
            // copied one at a time, which leaves multi-byte characters intact.
            const size_t length = TerminalControlAt(utf8, i);
            if (length == 0) {
                out += c;
                break;
            }
            // Backslash, 'u', four hex digits and the terminator take 7 bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", CodePointOf(utf8, i, length));
            out += escaped;
            // The loop's own ++i steps over the last byte: for a two-byte control this adds 1 and
            // the loop adds 1.
            i += length - 1;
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
    return WriteJsonValue(ReportValue::Numbers(values, decimals));
}

std::string WriteJsonValue(const ReportValue& value, int indent)
{
    switch (value.kind) {
    case ReportValue::Kind::Null:   return "null";
    case ReportValue::Kind::Bool:   return value.boolean ? "true" : "false";
    case ReportValue::Kind::Whole:  return std::to_string(value.whole);
    case ReportValue::Kind::Number: return JsonNumber(value.number, value.decimals);
    case ReportValue::Kind::Text:   return JsonString(value.text);
    case ReportValue::Kind::Array:
    case ReportValue::Kind::Object: return Container(value, indent);
    }
    // Reached only when kind holds none of the listed values; the output is still a JSON value.
    return "null";
}

std::string WriteJsonDocument(const ReportValue& value)
{
    return WriteJsonValue(value) + "\n";
}
