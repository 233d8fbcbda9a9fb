// UTF-8 made well-formed for a terminal, an SVG or a page, over the sequences the JSON reader
// checks its strings with.
#pragma once

#include <string>

#include "report/Utf8Sequence.h"

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(const std::string& text);
