// Breaking text into lines.
#include "cli/text/WrappedLines.h"

// Cuts lines off the front of the remaining text until the rest fits; a width of 0 leaves the text
// in one piece.
std::vector<std::string> WrappedLines(const std::string& text, size_t width)
{
    std::vector<std::string> lines;
    std::string rest = text;
    while (width > 0 && rest.size() > width) {
        // With width 5, "ab, cd" is cut after the blank at index 3, giving "ab," and "cd".
        size_t cut = rest.find_last_of(" ,", width - 1);
        cut = cut == std::string::npos ? width : cut + 1;
        std::string line = rest.substr(0, cut);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
        cut = rest.find_first_not_of(' ', cut);  // a new line starts with no blank
        rest = cut == std::string::npos ? std::string() : rest.substr(cut);
    }
    // Empty text still gives one empty line.
    if (!rest.empty() || lines.empty())
        lines.push_back(rest);
    return lines;
}
