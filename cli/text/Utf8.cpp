// Repairing UTF-8.
#include "cli/text/Utf8.h"

// Copies well-formed sequences whole and steps a single byte past a bad one, so the next byte gets
// its own check.
std::string ValidUtf8(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}
