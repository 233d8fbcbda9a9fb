// A recursive-descent JSON reader whose recursion the depth limit bounds.
#include "report/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include "report/JsonWriter.h"
#include "report/Utf8Sequence.h"

namespace {

// Parses one document through a single cursor, m_at. Each parsing method starts at the first
// character of its construct and leaves the cursor just past it. Once one returns false, its
// callers return false as well without reading on, and the value keeps whatever was filled in by
// then. The text and the limits are held by reference and must outlive the reader.
class Reader
{
public:
    Reader(const std::string& text, const JsonLimits& limits)
        : m_text(text), m_limits(limits), m_at(0), m_values(0)
    {
    }

    bool Document(ReportValue& value)
    {
        // The size is checked before anything is parsed, so an oversized text costs no parsing
        // work.
        if (m_text.size() > m_limits.maxBytes)
            return Fail("the document is larger than " + std::to_string(m_limits.maxBytes) + " bytes");
        // A leading UTF-8 byte order mark is stepped over; Value would otherwise refuse its first
        // byte.
        if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            m_at = 3;
        SkipSpace();
        if (!Value(value, 0))
            return false;
        SkipSpace();
        if (m_at != m_text.size())
            return Fail("text after the end of the document");
        return true;
    }

    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what)
    {
        // The first failure is the one reported; a later call cannot overwrite its message or
        // position.
        if (!m_error.empty())
            return false;
        size_t line = 1;
        size_t column = 1;
        for (size_t i = 0; i < m_at && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) {
                ++column;  // columns count characters, not bytes
            }
        }
        m_error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }

    bool AtEnd() const { return m_at >= m_text.size(); }
    // The zero returned at the end matches none of the characters the callers look for, so they
    // need no end test of their own. A real zero byte in the text looks the same, and AtEnd tells
    // the two apart.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }

    void SkipSpace()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++m_at;
    }

    bool Literal(const char* word)
    {
        const std::string expected = word;
        // compare stops at the end of the text, so a cut-off "tru" is a mismatch and not an
        // overrun. What follows the word is left to the caller: in "nullx" the x is refused there.
        if (m_text.compare(m_at, expected.size(), expected) != 0)
            return Fail("expected a value");
        m_at += expected.size();
        return true;
    }

    bool Value(ReportValue& value, int depth)
    {
        // Containers count as well as their contents, so [1,2] uses up three values; object keys
        // are not counted.
        if (++m_values > m_limits.maxValues)
            return Fail("more than " + std::to_string(m_limits.maxValues) + " values");
        switch (Peek()) {
        case '{':
            // depth is the number of containers around this value, so the outermost one is read at
            // depth 1. With a maxDepth of 2, [[1]] is accepted and [[[1]]] is refused.
            return Object(value, depth + 1);
        case '[':
            return Array(value, depth + 1);
        case '"':
            value.kind = ReportValue::Kind::Text;
            return String(value.text);
        case 't':
            value.kind = ReportValue::Kind::Bool;
            value.boolean = true;
            return Literal("true");
        case 'f':
            value.kind = ReportValue::Kind::Bool;
            value.boolean = false;
            return Literal("false");
        case 'n':
            value.kind = ReportValue::Kind::Null;
            return Literal("null");
        default:
            if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9'))
                return Number(value);
            return Fail(AtEnd() ? "the document ends where a value should be" : "expected a value");
        }
    }

    bool Nest(int depth)
    {
        // Both container methods ask this before they step over their bracket, so the recursion
        // stops in time and the error points at the bracket that went too deep.
        return depth <= m_limits.maxDepth ||
               Fail("nested deeper than " + std::to_string(m_limits.maxDepth) + " levels");
    }

    bool Array(ReportValue& value, int depth)
    {
        if (!Nest(depth))
            return false;
        value.kind = ReportValue::Kind::Array;
        value.layout = ReportValue::Layout::Compact;
        ++m_at;  // '['
        SkipSpace();
        // The empty array is handled only here. After a comma the loop goes straight to Value,
        // which refuses the ']' in "[1,]".
        if (Peek() == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            value.items.emplace_back();
            // The reference to the last item stays valid during the call, because nested values
            // grow their own vectors and not this one.
            if (!Value(value.items.back(), depth))
                return false;
            SkipSpace();
            if (Peek() == ']') {
                ++m_at;
                return true;
            }
            if (Peek() != ',')
                return Fail("expected ',' or ']' in an array");
            ++m_at;
            SkipSpace();
        }
    }

    bool Object(ReportValue& value, int depth)
    {
        if (!Nest(depth))
            return false;
        value.kind = ReportValue::Kind::Object;
        value.layout = ReportValue::Layout::Compact;
        ++m_at;  // '{'
        SkipSpace();
        if (Peek() == '}') {
            ++m_at;
            return true;
        }
        std::set<std::string> keys;
        for (;;) {
            if (Peek() != '"')
                return Fail("expected a key in quotes");
            const size_t keyStart = m_at;
            std::string key;
            if (!String(key))
                return false;
            if (!keys.insert(key).second) {
                // String has already moved past the key, so the cursor goes back for the error to
                // point at its opening quote.
                m_at = keyStart;
                // Quoted as JSON: an escaped line break in the key stays on the error's one line.
                return Fail("the key " + JsonString(key) + " appears twice in one object");
            }
            SkipSpace();
            if (Peek() != ':')
                return Fail("expected ':' after a key");
            ++m_at;
            SkipSpace();
            value.members.emplace_back(key, ReportValue());
            // m_key points into value.members, so it must be put back before the next emplace_back
            // can move the strings. Arrays leave it alone: a bad number in {"a":[1e99]} is
            // reported under "a".
            const std::string* outer = m_key;
            m_key = &value.members.back().first;
            if (!Value(value.members.back().second, depth))
                return false;
            m_key = outer;
            SkipSpace();
            if (Peek() == '}') {
                ++m_at;
                return true;
            }
            if (Peek() != ',')
                return Fail("expected ',' or '}' in an object");
            ++m_at;
            SkipSpace();
        }
    }

    bool Hex4(uint32_t& unit)
    {
        // Exactly four digits are read, so the result is at most 0xFFFF and cannot overflow.
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            uint32_t digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return Fail("expected four hexadecimal digits after \\u");
            unit = unit * 16 + digit;
            ++m_at;
        }
        return true;
    }

    // After the backslash and 'u': one code point, from a surrogate pair where there is one.
    bool UnicodeEscape(std::string& out)
    {
        uint32_t unit;
        if (!Hex4(unit))
            return false;
        // A low surrogate is valid only as the second half of a pair, and that half is read
        // further down, so one met here stands alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return Fail("a low surrogate escape without a high one before it");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (m_text.compare(m_at, 2, "\\u") != 0)
                return Fail("a high surrogate escape without a low one after it");
            m_at += 2;
            uint32_t low;
            if (!Hex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail("a high surrogate escape without a low one after it");
            // Each half carries ten bits. For D83D and DE00, 0x3D shifted left by ten is 0xF400
            // and the low half adds 0x200, so the code point is 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        return true;
    }

    // Called with the cursor on the opening quote. It appends to out, so callers pass an empty
    // string.
    bool String(std::string& out)
    {
        ++m_at;  // '"'
        for (;;) {
            if (AtEnd())
                return Fail("the document ends inside a string");
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return true;
            }
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character inside a string");
            if (c != '\\') {
                // A sequence is checked and copied whole, so the cursor never stops inside a
                // character. A length of zero means malformed and has to be caught, as the cursor
                // would not advance.
                const size_t length = Utf8SequenceLength(m_text, m_at);
                if (length == 0)
                    return Fail("a string that is not well-formed UTF-8");
                out.append(m_text, m_at, length);
                m_at += length;
                continue;
            }
            ++m_at;
            if (AtEnd())
                return Fail("the document ends inside a string");
            const char escaped = m_text[m_at++];
            switch (escaped) {
            case '"':  out += '"'; break;
            case '\\': out += '\\'; break;
            case '/':  out += '/'; break;
            case 'b':  out += '\b'; break;
            case 'f':  out += '\f'; break;
            case 'n':  out += '\n'; break;
            case 'r':  out += '\r'; break;
            case 't':  out += '\t'; break;
            case 'u':
                if (!UnicodeEscape(out))
                    return false;
                break;
            default:
                // The cursor is already past the escape letter; stepping back makes the error
                // point at it.
                --m_at;
                return Fail("an unknown escape in a string");
            }
        }
    }

    bool Digits()
    {
        const size_t start = m_at;
        while (Peek() >= '0' && Peek() <= '9')
            ++m_at;
        return m_at > start;
    }

    bool Number(ReportValue& value)
    {
        // The JSON grammar is checked by hand first, because from_chars alone would also take
        // forms JSON forbids, such as "1." or "012".
        const size_t start = m_at;
        if (Peek() == '-')
            ++m_at;
        // A leading zero stands alone: for "012" only the 0 is consumed, and the caller then
        // refuses the 1.
        if (Peek() == '0') {
            ++m_at;
        } else if (!Digits()) {
            return Fail("expected digits in a number");
        }
        if (Peek() == '.') {
            ++m_at;
            if (!Digits())
                return Fail("expected digits after a decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_at;
            if (Peek() == '+' || Peek() == '-')
                ++m_at;
            if (!Digits())
                return Fail("expected digits in an exponent");
        }
        double number = 0;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_at;
        const std::from_chars_result read = std::from_chars(first, last, number);
        const double magnitude = std::fabs(number);
        // The error code must be tested: from_chars leaves number unchanged when the result is out
        // of range, so 1e999 would otherwise pass as 0. Zero itself is allowed, hence the separate
        // test before the lower bound.
        if (read.ec != std::errc() || read.ptr != last || !std::isfinite(number) ||
            magnitude > kLargestJsonNumber || (magnitude != 0 && magnitude < kSmallestJsonNumber)) {
            // The error points at the start of the number, and a long one is cut to 24 characters
            // plus "..." to keep the message short.
            m_at = start;
            const std::string shown = m_text.substr(start, std::min<size_t>(last - first, 24)) +
                                      (last - first > 24 ? "..." : "");
            // Quoted as JSON, as the twice-given key is: the key stays on the error's one line.
            return Fail((m_key ? JsonString(*m_key) + ": " : std::string()) + "the number " + shown +
                        " is out of range (0, or 1e-300 to 1e24 either side of it)");
        }
        // Every number becomes kind Number, even one written as 3; this reader never produces
        // Whole.
        value.kind = ReportValue::Kind::Number;
        value.number = number;
        value.decimals = ReportValue::kRoundTrip;
        return true;
    }

    const std::string& m_text;
    const JsonLimits& m_limits;
    // A byte offset into m_text, never beyond its size; compare relies on that, as it throws for a
    // start past the end.
    size_t m_at;
    size_t m_values;
    const std::string* m_key = nullptr;  // the member whose value is being read, if any
    std::string m_error;
};

// Laid out compact whoever made it, and with sortKeys its members in key order.
void Compact(ReportValue& value, bool sortKeys)
{
    value.newLine = false;
    if (value.kind == ReportValue::Kind::Array || value.kind == ReportValue::Kind::Object)
        value.layout = ReportValue::Layout::Compact;
    for (ReportValue& item : value.items)
        Compact(item, sortKeys);
    for (auto& member : value.members)
        Compact(member.second, sortKeys);
    // Names are ordered byte by byte, so "B" comes before "a". The sort is stable, so members with
    // equal names keep their order.
    if (sortKeys)
        std::stable_sort(value.members.begin(), value.members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

bool ReadJson(const std::string& text, ReportValue& value, std::string& error,
              const JsonLimits& limits)
{
    // The reader appends to texts, items and members, so anything left from an earlier use has to
    // go first. After a failure the value may hold part of the document.
    value = ReportValue();
    Reader reader(text, limits);
    if (reader.Document(value)) {
        error.clear();
        return true;
    }
    error = reader.Error();
    return false;
}

std::string WriteJson(const ReportValue& value, bool sortKeys)
{
    // Works on a copy, so the caller's value keeps its own layout and member order.
    ReportValue compact = value;
    Compact(compact, sortKeys);
    return WriteJsonValue(compact);
}
