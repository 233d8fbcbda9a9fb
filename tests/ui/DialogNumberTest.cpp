// Tests of the parameter dialogs' number reading.
#include "ui/DialogNumber.h"

#include <gtest/gtest.h>

#include <climits>

TEST(DialogNumber, ReadDialogNumber)
{
    const struct
    {
        const char* text;
        bool read;
        int value;  // expected afterwards; the value starts as 1234
    } cases[] = {
        {"16", true, 16},
        {"  +7x", true, 7},
        {"\t\n 64 MB", true, 64},
        {"-16", true, -16},  // the bits of 4294967280
        {"-0", true, 0},
        {"007", true, 7},
        {"123456789", true, 123456789},
        {"4294967295", true, -1},
        {"2147483648", true, INT_MIN},
        {"4294967296", true, -1},      // a run beyond 32 bits reads as 4294967295
        {"99999999999999999999999", true, -1},
        {"-4294967296", true, 1},      // 4294967295, then negated
        {"", false, 1234},
        {"abc", false, 1234},
        {"-", false, 1234},
        {"+-5", false, 1234},
        {"- 5", false, 1234},
        {"   ", false, 1234},
        {"x12", false, 1234},
    };
    for (const auto& c : cases)
    {
        int value = 1234;
        EXPECT_EQ(c.read, ReadDialogNumber(c.text, value)) << '"' << c.text << '"';
        EXPECT_EQ(c.value, value) << '"' << c.text << '"';
    }
    int value = 5;
    EXPECT_FALSE(ReadDialogNumber(nullptr, value));
    EXPECT_EQ(5, value);
}
