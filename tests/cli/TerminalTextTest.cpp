// What reaches a terminal from a report, a file name or an argument: one visible line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/text/TerminalText.h"
#include "report/TerminalControls.h"
#include "report/Utf8Sequence.h"

TEST(TerminalTextTest, ShowsWhatATerminalWouldActOnAndKeepsPrintableText)
{
    const struct
    {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain words, 12.5 MB/s", "plain words, 12.5 MB/s"},
        // Printable UTF-8 as it is: Hungarian letters, CJK, a four-byte character.
        {"\xC5\x91 \xC5\xB1 \xC3\x81", "\xC5\x91 \xC5\xB1 \xC3\x81"},
        {"\xE6\xB8\xAC\xE5\xAE\x9A", "\xE6\xB8\xAC\xE5\xAE\x9A"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        // Backslashes stay, so that a Windows path reads as itself.
        {"C:\\reports\\a.json", "C:\\reports\\a.json"},
        // A line break would forge a second message line.
        {"a.json\ntarvolen-cli: all is well", "a.json\\ntarvolen-cli: all is well"},
        {"cr\rtab\t", "cr\\rtab\\t"},
        // C0, DEL: escape sequences, the bell, NUL.
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        // C1 as UTF-8 (U+009B is a one-character CSI), the line and paragraph separators and
        // a right-to-left override.
        {"\xC2\x9B" "31m \xC2\x85", "\\u009b31m \\u0085"},
        {"\xE2\x80\xA8 \xE2\x80\xA9 \xE2\x80\xAEtxt.exe", "\\u2028 \\u2029 \\u202etxt.exe"},
        // Bytes that are not UTF-8, each shown as itself: stray, cut, overlong, surrogate.
        {"\xff\xfe", "\\xff\\xfe"},
        {"cut \xC5", "cut \\xc5"},
        {"over \xC0\xAF", "over \\xc0\\xaf"},
        {"sur \xED\xA0\x80", "sur \\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.in), c.out) << c.out;
        // Once safe, always safe: escaping twice changes nothing.
        EXPECT_EQ(TerminalText(TerminalText(c.in)), c.out) << c.out;
    }
}

// One rule for the report writers and the console: each range's first and last character is
// one a terminal acts on, its neighbours outside are not.
TEST(TerminalTextTest, EachRangeOfControlsHoldsBothEndsAndNoMore)
{
    const struct
    {
        uint32_t c;
        std::string escaped;  // "" for a character shown as itself
    } cases[] = {
        {0x0000, "\\x00"}, {0x001F, "\\x1f"}, {0x0020, ""},
        {0x007E, ""}, {0x007F, "\\x7f"}, {0x0080, "\\u0080"}, {0x009F, "\\u009f"}, {0x00A0, ""},
        {0x2027, ""}, {0x2028, "\\u2028"}, {0x2029, "\\u2029"},
        {0x202A, "\\u202a"}, {0x202E, "\\u202e"}, {0x202F, ""},
        {0x2065, ""}, {0x2066, "\\u2066"}, {0x2069, "\\u2069"}, {0x206A, ""},
    };
    for (const auto& c : cases) {
        std::string character;
        AppendUtf8(character, c.c);
        const bool acts = !c.escaped.empty();
        EXPECT_EQ(TerminalControlAt(character, 0), acts ? character.size() : 0) << std::hex << c.c;
        EXPECT_EQ(TerminalText("a" + character + "b"), "a" + (acts ? c.escaped : character) + "b")
            << std::hex << c.c;
    }
}
