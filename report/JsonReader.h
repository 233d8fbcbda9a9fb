// A small, strict JSON reader (RFC 8259) for reports that come from elsewhere: bounded in
// depth and size, with an error that says where and what.
#pragma once

#include <cstddef>
#include <string>

#include "report/ReportValue.h"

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
// order mark in front is allowed). Strings come in as Text, every number as a Number with
// ReportValue::kRoundTrip decimals (never a Whole, so that a reader asks for one kind of
// number only), arrays and objects laid out Compact: the JSON writer writes the value back as
// compact JSON whose numbers read again give the same values. Refused, with 'error' set to
// "line L, column C: what" (no trailing newline): anything outside the grammar, more than the
// limits allow, strings that are not well-formed UTF-8 or hold unpaired surrogate escapes,
// numbers beyond the magnitudes above (naming the key whose value holds it), and a key given
// twice in one object. On refusal 'value' is unspecified.
bool ReadJson(const std::string& text, ReportValue& value, std::string& error,
              const JsonLimits& limits = JsonLimits());

// The value as compact JSON; with sortKeys, object members in key order (a canonical form
// for comparing two values).
std::string WriteJson(const ReportValue& value, bool sortKeys);
