// Breaking report text into lines: where it breaks, and the blanks at each break.
#include <gtest/gtest.h>

#include "cli/text/WrappedLines.h"

namespace {

// Compares the whole list of lines for each text and width, so a lost or extra line fails too;
// empty text must still give one empty line.
TEST(WrappedLinesTest, BreaksAfterABlankOrACommaAndDropsTheBlanksThere)
{
    using Lines = std::vector<std::string>;
    // A comma counts toward the width: "0-3,4-7," fills all 8. A word longer than the width is cut
    // there, so "blanks" at 5 becomes "blank" and "s".
    const struct
    {
        const char* text;
        size_t width;
        Lines lines;
    } cases[] = {
        {"", 10, {""}},
        {"fits", 10, {"fits"}},
        {"exactly 10", 10, {"exactly 10"}},
        {"one two three", 8, {"one two", "three"}},
        {"caches', not memory's", 10, {"caches',", "not", "memory's"}},
        {"0-3,4-7,8-11", 8, {"0-3,4-7,", "8-11"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"two  blanks", 5, {"two", "blank", "s"}},
        {"ends in blanks      ", 8, {"ends in", "blanks"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrappedLines(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
}

}  // namespace
