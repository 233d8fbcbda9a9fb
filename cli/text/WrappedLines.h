// Text broken into lines that fit a width, for the reports' paragraphs and warnings.
#pragma once

#include <string>
#include <vector>

// 'text' in lines of at most 'width' columns, broken after a space or a comma where it can
// (the blanks on either side of a break dropped), else within a word.
std::vector<std::string> WrappedLines(const std::string& text, size_t width);
