// Converting between UTF-16 and UTF-8 by hand, the same on every platform.
#include "cli/text/Utf16.h"

#include <cstdint>

#include "cli/text/Utf8.h"

namespace {

// Both directions walk the input once by index, taking one unit, pair or sequence per step and
// appending its conversion to a new string. Malformed input doesn't stop the walk: it yields
// U+FFFD and the index moves on by one.
const uint32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of a well-formed sequence of 'length' bytes at text[i].
uint32_t DecodeUtf8(const std::string& text, size_t i, size_t length)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Indexed by sequence length, 1 to 4, to strip the length marker from the lead byte. For C5
    // 91: 0xC5 & 0x1F = 5, then (5 << 6) | 0x11 = 0x151.
    const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t value = lead & leadMask[length];
    for (size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return value;
}

}  // namespace

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
            // The low half is already used; without this step it would come round again as a lone
            // surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        const uint32_t codePoint = DecodeUtf8(text, i, length);
        if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
        i += length;
    }
    return out;
}
