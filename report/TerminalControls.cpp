// Finding the characters a terminal acts on.
#include "report/TerminalControls.h"

// Matches the raw UTF-8 bytes at i against the ranges a terminal acts on and gives the sequence's
// length, which CodePointOf needs to decode the same bytes. The index must lie inside the text,
// since the 0 read past its end would itself count as a control.
size_t TerminalControlAt(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if (byte(0) < 0x20 || byte(0) == 0x7F)
        return 1;
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F)
        return 2;
    if (byte(0) == 0xE2 && ((byte(1) == 0x80 && byte(2) >= 0xA8 && byte(2) <= 0xAE) ||
                            (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9)))
        return 3;
    return 0;
}

unsigned CodePointOf(const std::string& text, size_t i, size_t length)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (length == 1)
        return lead;
    const unsigned last = static_cast<unsigned char>(text[i + length - 1]) & 0x3F;
    if (length == 2)
        return ((lead & 0x1Fu) << 6) | last;
    // E2 80 AE gives 0x2000 | 0 | 0x2E, which is U+202E.
    return ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) | last;
}
