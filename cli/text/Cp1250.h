// The engine's Windows-1250 texts as UTF-8, from a table of our own (no iconv needed).
#pragma once

#include <string>

// Converts a zero-terminated Windows-1250 text to UTF-8. ASCII stays as it is; the five
// bytes that code page 1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) become U+FFFD.
// nullptr gives an empty text.
std::string Cp1250ToUtf8(const char* text);

// The Unicode code point of one Windows-1250 byte (U+FFFD for the undefined ones).
unsigned Cp1250CodePoint(unsigned char byte);
