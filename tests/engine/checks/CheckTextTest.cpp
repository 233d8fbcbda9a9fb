// The numbers of the warnings' sentences.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/checks/CheckText.h"

// Checks how numbers, durations and percentages are turned into text for the warnings, with tables
// of values and the exact strings expected. Rounding comes before the choice of decimals or unit,
// and a value that is not finite becomes a question mark.
TEST(CheckText, SignificantDigitsWithoutExponent)
{
    struct Case { double value; int digits; const char* text; };
    const Case cases[] = {
        {36170.4, 4, "36170"},
        {36175.0, 4, "36180"},
        {123.456, 4, "123.5"},
        {0.00123456, 4, "0.001235"},
        {9999.7, 4, "10000"},        // carries into a new digit: no decimals
        {9.9996, 4, "10.00"},
        {-2.5, 2, "-2.5"},
        {0, 4, "0"},
        {NAN, 4, "?"},
        {INFINITY, 4, "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignificantText(c.value, c.digits), c.text) << c.value;
}

// Rounding can move a value up a unit: 999.6 ns would round to 1000 ns, so it reads 1.000 us.
// Seconds are the largest unit, so two hours stay 7200 s.
TEST(CheckText, DurationsInTheLargestWholeUnit)
{
    struct Case { double ns; const char* text; };
    const Case cases[] = {
        {0, "0 ns"},
        {850, "850 ns"},
        {999.4, "999 ns"},
        {999.6, "1.000 us"},
        {12345, "12.35 us"},
        {999960, "1.000 ms"},
        {4.1e6, "4.100 ms"},
        {15625000, "15.63 ms"},
        {2e9, "2.000 s"},
        {7200e9, "7200 s"},
        {NAN, "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DurationText(c.ns), c.text) << c.ns;
}

// Three significant digits are kept, so 0.36666 gives 36.7%, while 2.00 is cut to 2%.
TEST(CheckText, PercentagesDropTrailingZeros)
{
    struct Case { double fraction; const char* text; };
    const Case cases[] = {
        {0.073, "7.3%"}, {0.02, "2%"}, {0.36666, "36.7%"}, {0.05, "5%"}, {1.5, "150%"},
        {0.0512, "5.12%"}, {12.0, "1200%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(c.fraction), c.text) << c.fraction;
}
