// The characters a terminal acts on instead of showing, which every text writer escapes or
// replaces so that a report on a terminal stays plain text.
#pragma once

#include <cstddef>
#include <string>

// The length of the character at text[i] when it is one a terminal acts on (C0, DEL, C1,
// U+2028, U+2029, the bidirectional overrides), else 0.
size_t TerminalControlAt(const std::string& text, size_t i);

// The code point of the 'length' bytes at text[i] that TerminalControlAt found.
unsigned CodePointOf(const std::string& text, size_t i, size_t length);
