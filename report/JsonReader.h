// A small, strict JSON reader (RFC 8259) for reports that come from elsewhere: bounded in
// depth and size, with an error that says where and what.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "report/ReportValue.h"

struct JsonValue
{
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;       // always finite
    std::string text;        // a string's value, UTF-8
    std::vector<JsonValue> items;                             // an array's
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in document order

    // The member with this key; nullptr when there is none or this is not an object.
    const JsonValue* Find(const std::string& key) const;
};

// What a document may hold. The defaults take any report tarvolen-cli writes (a scan of 337
// sizes with 1000 runs has about 2 million values) and keep the memory a hostile file can
// make the reader take to a few hundred megabytes.
struct JsonLimits
{
    int maxDepth = 64;                      // arrays and objects inside each other
    size_t maxBytes = 16 * 1024 * 1024;
    size_t maxValues = 4000000;
};

// Numbers other than 0 lie within these magnitudes. No report holds one near either end (its
// counts of loads and bytes stay below 1e13, its rates below 1e12 MB/s, its latencies above
// 0.01 ns), nor does a comparison's own JSON (its ratios and deviations of figures stay below
// 1e21); within them a sum of all the values a document may hold, or a product of two, stays
// finite: nothing made of them overflows, and no subnormal slows or zeroes a division.
const double kLargestJsonNumber = 1e24;
const double kSmallestJsonNumber = 1e-300;

// Reads one document: a value with white space around it and nothing else (a UTF-8 byte
// order mark in front is allowed). Refused, with 'error' set to "line L, column C: what"
// (no trailing newline): anything outside the grammar, more than the limits allow, strings
// that are not well-formed UTF-8 or hold unpaired surrogate escapes, numbers beyond the
// magnitudes above (naming the key whose value holds it), and a key given twice in one object. On refusal 'value' is unspecified.
bool ReadJson(const std::string& text, JsonValue& value, std::string& error,
              const JsonLimits& limits = JsonLimits());

// The value as a compact report value; with sortKeys, object members in key order (a
// canonical form for comparing two values). Numbers keep 17 significant digits, so reading
// them back gives the same value.
ReportValue JsonAsReportValue(const JsonValue& value, bool sortKeys);

// The same written as compact JSON by the report's JSON writer.
std::string WriteJson(const JsonValue& value, bool sortKeys);
