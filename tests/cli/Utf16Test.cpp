// UTF-16 from the Windows command line to the runner's UTF-8, and file names back again.
#include <gtest/gtest.h>

#include <string>

#include "cli/text/Utf16.h"

namespace {

// Runs tables of text pairs through the two converters and compares whole strings. A Case holds
// one text in both encodings, and the test decides which field is input and which is the expected
// result. Well-formed pairs run both ways; ill-formed ones run one way only, since U+FFFD does not
// convert back to the broken input.
struct Case
{
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// Pairs that convert both ways.
const Case kRoundTrips[] = {
    {"empty", u"", ""},
    {"ASCII", u"report.json", "report.json"},
    {"Hungarian", u"\u0151r\u00FCl\u0151 \u0171", "\xC5\x91r\xC3\xBCl\xC5\x91 \xC5\xB1"},
    {"Greek", u"\u03BC\u03BD\u03AE\u03BC\u03B7", "\xCE\xBC\xCE\xBD\xCE\xAE\xCE\xBC\xCE\xB7"},
    {"CJK", u"\u5185\u5B58", "\xE5\x86\x85\xE5\xAD\x98"},
    {"last of the BMP", u"\uFFFF", "\xEF\xBF\xBF"},
    {"astral", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"highest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {"astral between ASCII", u"a\U00020000b", "a\xF0\xA0\x80\x80" "b"},
};

TEST(Utf16Test, WellFormedTextConvertsBothWays)
{
    for (const Case& c : kRoundTrips) {
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.name;
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
    }
}

TEST(Utf16Test, LoneSurrogateBecomesReplacementCharacter)
{
    const std::string fffd = "\xEF\xBF\xBD";
    // Each unpaired surrogate costs one U+FFFD and must not swallow its neighbour: D800 before x
    // still leaves the x. In D83D D83D DE00 only the first unit is replaced.
    const Case cases[] = {
        {"high alone", std::u16string(1, char16_t(0xD83D)), fffd},
        {"low alone", std::u16string(1, char16_t(0xDE00)), fffd},
        {"high before ASCII", std::u16string{char16_t(0xD800), u'x'}, fffd + "x"},
        {"high at the end", std::u16string{u'x', char16_t(0xDBFF)}, "x" + fffd},
        {"two highs", std::u16string{char16_t(0xD800), char16_t(0xD800)}, fffd + fffd},
        {"low before high", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, fffd + fffd},
        {"high, high, low: the second pair holds",
         std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         fffd + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.name;
}

TEST(Utf16Test, IllFormedUtf8BecomesReplacementCharacter)
{
    // Here utf8 is the input. The number of U+FFFD matters: the cut C5 gives one, but ED A0 80
    // gives three, because A0 cannot follow ED and so each byte is replaced alone.
    const Case cases[] = {
        {"stray continuation", u"a\uFFFDb", "a\x80" "b"},
        {"cut sequence", u"\uFFFD", "\xC5"},
        {"overlong slash", u"\uFFFD\uFFFD", "\xC0\xAF"},
        {"encoded surrogate", u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

}  // namespace
