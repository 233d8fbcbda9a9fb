// UTF-8 by hand: writing a code point, and checking and decoding one sequence. Here, below
// cli/, so that the JSON reader and the console's text share one copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Appends the code point (at most U+10FFFF) as one to four bytes.
void AppendUtf8(std::string& out, uint32_t codePoint);

// The length of the well-formed UTF-8 sequence that starts at text[i] (1 for ASCII), or 0 when
// the bytes there are not one: a stray continuation byte, a cut sequence, an overlong form,
// a surrogate or a value above U+10FFFF. i must be below text.size().
size_t Utf8SequenceLength(const std::string& text, size_t i);

// The code point of the well-formed sequence of 'length' bytes (as Utf8SequenceLength gives
// it) at text[i].
uint32_t Utf8CodePoint(const std::string& text, size_t i, size_t length);
