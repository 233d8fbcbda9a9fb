// JSON text of report values.
#include "report/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "report/NumberText.h"

namespace {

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

std::string Container(const ReportValue& value, int indent)
{
    const size_t count = value.kind == ReportValue::Kind::Array ? value.items.size()
                                                                : value.members.size();
    std::string out = Opening(value);
    if (value.layout == ReportValue::Layout::Lines) {
        if (count == 0)
            return out + Closing(value);
        const std::string inner(static_cast<size_t>(indent) + 2, ' ');
        for (size_t i = 0; i < count; ++i)
            out += (i > 0 ? ",\n" : "\n") + inner + Part(value, i, indent + 2);
        return out + "\n" + std::string(static_cast<size_t>(indent), ' ') + Closing(value);
    }
    const bool compact = value.layout == ReportValue::Layout::Compact;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && PartValue(value, i).newLine)
            out += ",\n" + std::string(static_cast<size_t>(indent) + 1, ' ');
        else if (i > 0)
            out += compact ? "," : ", ";
        out += Part(value, i, indent);
    }
    return out + Closing(value);
}

// The length of the character at text[i] when it is one a terminal acts on instead of
// showing (C0, DEL, C1, U+2028, U+2029, the bidirectional overrides), else 0. JSON must
// escape only C0; the others are escaped too, so that JSON on a terminal stays plain text.
size_t TerminalControlAt(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if (byte(0) < 0x20 || byte(0) == 0x7F)
        return 1;
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F)
        return 2;
    if (byte(0) == 0xE2 && ((byte(1) == 0x80 && byte(2) >= 0xA8 && byte(2) <= 0xAE) ||
                            (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9)))
        return 3;
    return 0;
}

unsigned CodePointOf(const std::string& text, size_t i, size_t length)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (length == 1)
        return lead;
    const unsigned last = static_cast<unsigned char>(text[i + length - 1]) & 0x3F;
    if (length == 2)
        return ((lead & 0x1Fu) << 6) | last;
    return ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) | last;
}

}  // namespace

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
            const size_t length = TerminalControlAt(utf8, i);
            if (length == 0) {
                out += c;
                break;
            }
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", CodePointOf(utf8, i, length));
            out += escaped;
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
    return "null";
}

std::string WriteJsonDocument(const ReportValue& value)
{
    return WriteJsonValue(value) + "\n";
}
