// A report as a value: a small ordered tree of objects, arrays, texts, numbers, booleans and
// null that the JSON writer writes and the JSON reader reads back, and whose leaves the CSV
// and text writers write.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ReportValue
{
    enum class Kind : uint8_t { Null, Bool, Whole, Number, Text, Array, Object };

    // How JSON lays out an array or object: on one line with ", " and ": " between its
    // parts, compact with "," and ":", or one part a line, indented two spaces a level.
    enum class Layout : uint8_t { Inline, Compact, Lines };

    // The small fields first: the JSON reader makes millions of these from one document.
    Kind kind = Kind::Null;
    bool boolean = false;
    Layout layout = Layout::Inline;
    bool newLine = false;  // in an inline array or object: starts a line of its own, under the
                           // first part
    int decimals = 0;     // fixed decimals of a Number; kRoundTrip for 17 significant digits
    int64_t whole = 0;
    double number = 0;    // NaN and infinities are missing: null, "-" or an empty field
    std::string text;     // UTF-8
    std::vector<ReportValue> items;                             // an array's
    std::vector<std::pair<std::string, ReportValue>> members;  // an object's, in this order

    static constexpr int kRoundTrip = -1;

    static ReportValue Null() { return ReportValue(); }
    static ReportValue Bool(bool value);
    static ReportValue Whole(int64_t value);
    static ReportValue Number(double value, int decimals);
    static ReportValue Text(const std::string& utf8);
    static ReportValue Array(Layout layout = Layout::Inline);
    static ReportValue Object(Layout layout = Layout::Inline);
    // An inline array of numbers, each with the same decimals.
    static ReportValue Numbers(const std::vector<double>& values, int decimals);
    // An inline array of such arrays.
    static ReportValue NumberLists(const std::vector<std::vector<double>>& lists, int decimals);
    static ReportValue Texts(const std::vector<std::string>& texts);

    // Appends to an array or an object; each returns *this, so that a value reads as a list.
    ReportValue& Add(ReportValue item);
    ReportValue& Add(const std::string& key, ReportValue value);
    // The same, the part starting a new line of an inline array or object.
    ReportValue& AddOnNewLine(const std::string& key, ReportValue value);

    bool IsMissing() const;  // null, or a Number that is not finite

    // The member with this key; nullptr when there is none or this is not an object.
    const ReportValue* Find(const std::string& key) const;
};
