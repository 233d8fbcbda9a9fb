// Tests of the title screen geometry and texts.
#include "ui/TitleScreenLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

TEST(TitleScreenLayout, ExampleSizes)
{
    const struct
    {
        int cx, cy;
        int fontHeight, fontWidth, x;
        int y[kTitleLineCount];
    } cases[] = {
        {800, 600, 108, 43, 400, {0, 120, 240, 360, 480}},
        {641, 401, 72, 34, 320, {0, 80, 160, 240, 320}},
        {1024, 738, 132, 55, 512, {0, 147, 295, 442, 590}},
    };
    for (const auto& c : cases)
    {
        const TitleScreenLayout layout = ComputeTitleScreenLayout(c.cx, c.cy);
        EXPECT_EQ(c.fontHeight, layout.fontHeight) << c.cx << "x" << c.cy;
        EXPECT_EQ(c.fontWidth, layout.fontWidth) << c.cx << "x" << c.cy;
        EXPECT_EQ(c.x, layout.x) << c.cx << "x" << c.cy;
        for (int k = 0; k < kTitleLineCount; ++k)
        {
            EXPECT_EQ(c.y[k], layout.lines[k].y) << c.cx << "x" << c.cy << " line " << k;
            EXPECT_EQ(kTitleLineTexts[k], layout.lines[k].text);
        }
    }
}

TEST(TitleScreenLayout, FontSizeMatchesIntegerFormulaUpTo200000)
{
    // The double products equal 18H/100 and 7W/130, truncated, over every realistic size.
    for (int size = 0; size <= 200000; ++size)
    {
        const TitleScreenLayout layout = ComputeTitleScreenLayout(size, size);
        ASSERT_EQ(18 * size / 100, layout.fontHeight) << "H " << size;
        ASSERT_EQ(7 * size / 130, layout.fontWidth) << "W " << size;
    }
}

TEST(TitleScreenLayout, HugeAndNegativeSizesTruncateTowardZero)
{
    const int big = std::numeric_limits<int>::max();
    TitleScreenLayout layout = ComputeTitleScreenLayout(big, big);
    EXPECT_EQ(1717986917, layout.lines[4].y);  // 8 * (2^31 - 1) / 10 without overflow
    EXPECT_EQ(386547056, layout.fontHeight);
    EXPECT_EQ(big / 2, layout.x);

    layout = ComputeTitleScreenLayout(-7, -7);
    EXPECT_EQ(-3, layout.x);
    EXPECT_EQ(-1, layout.lines[1].y);  // -14 / 10
    EXPECT_EQ(-1, layout.fontHeight);  // -1.26
    EXPECT_EQ(0, layout.fontWidth);    // -0.37
}

TEST(TitleScreenLayout, TextsAreWindows1250)
{
    // The texts spelt out as Windows-1250 bytes: a literal compiled like the program's own
    // would match them whatever the compiler had made of the accented letters.
    const char* const expected[kTitleLineCount] = {
        "Mem\xF3ria",                // Memória
        "Demonstr\xE1" "ci\xF3s",    // Demonstrációs
        "Program",
        "by",
        "Tarvolen Team",
    };
    for (int k = 0; k < kTitleLineCount; ++k)
        EXPECT_STREQ(expected[k], kTitleLineTexts[k]) << "line " << k;

    // The font's width is chosen for 13 characters: the longest line, one byte per letter.
    EXPECT_EQ(13u, std::strlen(kTitleLineTexts[1]));
    for (int k = 0; k < kTitleLineCount; ++k)
        EXPECT_LE(std::strlen(kTitleLineTexts[k]), 13u) << "line " << k;
    // The program's narrow literals are compiled to Windows-1250.
    EXPECT_STREQ("\xF5\xFB", "őű");
}
