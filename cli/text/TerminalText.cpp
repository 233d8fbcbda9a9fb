// Escaping what a terminal would act on instead of showing.
#include "cli/text/TerminalText.h"

#include <cstdint>
#include <cstdio>

#include "cli/text/Utf8.h"
#include "report/TerminalControls.h"

namespace {

std::string Escape(uint32_t c)
{
    switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
    }
    char text[16];
    if (c < 0x80)
        std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(c));
    else
        std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(c));
    return text;
}

}  // namespace

std::string TerminalText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "\\x%02x", static_cast<unsigned char>(text[i]));
            out += byte;
            ++i;
            continue;
        }
        // The report writers' rule, asked of a character already known to be well formed.
        if (TerminalControlAt(text, i) != 0)
            out += Escape(Utf8CodePoint(text, i, length));
        else
            out.append(text, i, length);
        i += length;
    }
    return out;
}
