// The three writers of report values: JSON layouts, CSV quoting, text padding and tables.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <limits>
#include <string>

#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;
using V = ReportValue;

// Stands for a missing number. NaN never equals itself, so the tests compare the written text:
// null in JSON, an empty field in CSV, a dash in text.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(JsonWriterTest, LeavesAndLayouts)
{
    const struct { V value; const char* json; } cases[] = {
        {V::Null(), "null"},
        {V::Bool(false), "false"},
        {V::Whole(-12345678901234LL), "-12345678901234"},
        {V::Number(2.5, 3), "2.500"},
        {V::Number(kNaN, 3), "null"},
        {V::Number(-std::numeric_limits<double>::infinity(), 0), "null"},
        {V::Number(0.1, V::kRoundTrip), "0.1"},  // the shortest text that reads back the same
        {V::Text("a\"b\\\n\x01"), "\"a\\\"b\\\\\\n\\u0001\""},
        // What a terminal would act on is escaped too; printable UTF-8 passes.
        {V::Text("\x1b[2J\x7f\xC2\x9b\xC2\xA0\xE2\x80\xA8\xE2\x80\xAE\xE2\x81\xA9\xE2\x80\xA7\xC5\x91"),
         "\"\\u001b[2J\\u007f\\u009b\xC2\xA0\\u2028\\u202e\\u2069\xE2\x80\xA7\xC5\x91\""},
        {V::Numbers({1, kNaN}, 1), "[1.0, null]"},
        {V::NumberLists({{1}, {}}, 0), "[[1], []]"},
        {V::Object().Add("k\"", V::Whole(1)).Add("b", V::Texts({"x"})), "{\"k\\\"\": 1, \"b\": [\"x\"]}"},
        {V::Object(Layout::Compact).Add("a", V::Array(Layout::Compact).Add(V::Whole(1)).Add(V::Null())),
         "{\"a\":[1,null]}"},
        {V::Array(Layout::Lines), "[]"},
        {V::Object(Layout::Lines), "{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteJsonValue(c.value), c.json) << c.json;
}

// Large and tiny numbers written whole in every format: fixed decimals up to 1e15 and for
// figures they do not round to 0, otherwise the shortest form that reads back to the same
// double; JSON's round-trip numbers the shortest such form everywhere. Once cut at 63
// characters from about 1e59 up.
TEST(NumberTextTest, NumbersAreWrittenWholeInEveryFormat)
{
    const struct
    {
        double value;
        int decimals;
        const char* text;  // the same in JSON, CSV and text
    } cases[] = {
        {172061.19, 3, "172061.190"},
        {999999999999999.9, 1, "999999999999999.9"},
        {1e15, 3, "1e+15"},
        {1e59, 3, "1e+59"},
        {-1.7976931348623157e308, 3, "-1.7976931348623157e+308"},
        {123456789012345678.0, 0, "1.2345678901234568e+17"},
        {0.0126, 3, "0.013"},  // decimals people asked for still round
        {0.0004, 3, "0.0004"},  // but a figure they would round to nothing is no 0
        {-4e-9, 2, "-4e-09"},
        {1e-300, 25, "1e-300"},
        {0.1, V::kRoundTrip, "0.1"},
        {1e-5, V::kRoundTrip, "0.00001"},
        {9.99e-6, V::kRoundTrip, "9.99e-06"},
        {1000000, V::kRoundTrip, "1000000"},
        {5e-324, V::kRoundTrip, "5e-324"},
        {-2.2250738585072014e-308, V::kRoundTrip, "-2.2250738585072014e-308"},
        {1.7976931348623157e308, V::kRoundTrip, "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        const V number = V::Number(c.value, c.decimals);
        EXPECT_EQ(WriteJsonValue(number), c.text) << c.text;
        EXPECT_EQ(CsvValue(number, false), c.text) << c.text;
        EXPECT_EQ(TextValue(number), c.text) << c.text;
        if (c.decimals == V::kRoundTrip) {
            EXPECT_EQ(std::strtod(c.text, nullptr), c.value) << c.text;
        }
    }
}

TEST(JsonWriterTest, LinesIndentEachLevelAndInlinePartsBreakUnderTheFirst)
{
    // AddOnNewLine breaks only before its own member; "n" carries on along the same line. The
    // broken line aligns with the first key, one column past the brace: at two levels of two
    // spaces the brace follows 4 spaces and "runs" follows 5.
    V point = V::Object();
    point.Add("size", V::Whole(4)).AddOnNewLine("runs", V::Numbers({1, 2}, 0)).Add("n", V::Null());
    const V document = V::Object(Layout::Lines)
                           .Add("test", V::Text("t"))
                           .Add("points", V::Array(Layout::Lines).Add(point).Add(V::Object()))
                           .Add("one", V::Object(Layout::Lines).Add("x", V::Bool(true)));
    EXPECT_EQ(WriteJsonDocument(document),
              "{\n"
              "  \"test\": \"t\",\n"
              "  \"points\": [\n"
              "    {\"size\": 4,\n"
              "     \"runs\": [1, 2], \"n\": null},\n"
              "    {}\n"
              "  ],\n"
              "  \"one\": {\n"
              "    \"x\": true\n"
              "  }\n"
              "}\n");
}

TEST(CsvWriterTest, QuotesTextWhereNeededOrAlwaysAndLeavesMissingNumbersEmpty)
{
    CsvTable table;
    table.AddColumn("name");
    table.AddColumn("free", true);
    table.AddNumberedColumns("rate", 2);
    table.rows.push_back({V::Text("plain"), V::Text("x"), V::Number(1.25, 2), V::Number(kNaN, 1)});
    table.rows.push_back({V::Text("a,b \"c\""), V::Text(""), V::Bool(true), V::Whole(7)});
    table.rows.push_back({V::Text("line\nbreak")});
    table.rows.push_back({V::Text("carriage\rreturn")});  // a lone CR ends a row for many readers
    EXPECT_EQ(WriteCsv(table),
              "name,free,rate_1,rate_2\n"
              "plain,\"x\",1.25,\n"
              "\"a,b \"\"c\"\"\",\"\",true,7\n"
              "\"line\nbreak\"\n"
              "\"carriage\rreturn\"\n");
}

TEST(CsvWriterTest, TextThatWouldStartAFormulaIsQuotedWithAnApostrophe)
{
    const struct
    {
        ReportValue value;
        bool quoteText;
        std::string field;
    } cases[] = {
        {V::Text("=HYPERLINK(\"http://x\")"), false, "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {V::Text("+1+cmd|' /C calc'!A0"), false, "\"'+1+cmd|' /C calc'!A0\""},
        {V::Text("-2+3"), false, "\"'-2+3\""},
        {V::Text("@SUM(A1)"), true, "\"'@SUM(A1)\""},
        {V::Text("\t=1"), false, "\"'\t=1\""},
        {V::Text("\r=1"), true, "\"'\r=1\""},
        {V::Text("="), false, "\"'=\""},
        {V::Text("-"), false, "\"'-\""},
        // Not formulas: signs elsewhere, and decimal numbers written as text.
        {V::Text("a=b"), false, "a=b"},
        {V::Text(" =1"), false, " =1"},
        {V::Text("-12.5"), false, "-12.5"},
        {V::Text("+3"), true, "\"+3\""},
        {V::Text("-1.2.3"), false, "\"'-1.2.3\""},
        // Numbers are numbers, negative ones too.
        {V::Number(-1.5, 2), false, "-1.50"},
        {V::Whole(-7), true, "-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvValue(c.value, c.quoteText), c.field) << c.field;

    // Column names from a report go through the same rule, and a comma in one stays in it.
    CsvTable table;
    table.AddColumn("=cmd_a");
    table.AddColumn("x,y");
    EXPECT_EQ(WriteCsv(table), "\"'=cmd_a\",\"x,y\"\n");
}

TEST(TextWriterTest, ValuesAndLabelledLines)
{
    // A NaN inside a list keeps its place as a dash, so later values don't shift. A label is
    // padded to the width and then one space follows: "a:" at 5 gives four spaces, while "longer:"
    // exceeds 5 and gets just the one.
    EXPECT_EQ(TextValue(V::Number(kNaN, 2)), "-");
    EXPECT_EQ(TextValue(V::Null()), "-");
    EXPECT_EQ(TextValue(V::Numbers({1, kNaN, 3}, 1)), "1.0  -  3.0");
    EXPECT_EQ(TextValue(V::Numbers({1, 2}, 0), " / "), "1 / 2");
    EXPECT_EQ(LabelledLine("a:", 5, V::Whole(3)), "a:    3\n");
    EXPECT_EQ(LabelledLine("longer:", 5, V::Text("x")), "longer: x\n");
    EXPECT_EQ(LabelledLine("a:", 3, V::Array()), "a:  \n");  // an empty list keeps its label
}

TEST(TextWriterTest, TablesFitTheWidestCellOrLetItOverflow)
{
    // With the flag true the width comes from the widest cell, 4 in both columns here ("name" and
    // "12.5"), so "a" is followed by 3 padding spaces and the gap of 2.
    TextTable fitted;
    fitted.gap = "  ";
    fitted.columns = {{TextColumn::Align::Left, 0, true}, {TextColumn::Align::Right, 0, true}};
    fitted.rows = {{V::Text("name"), V::Text("v")}, {V::Text("a"), V::Number(12.5, 1)}};
    EXPECT_EQ(WriteTextTable(fitted), "name     v\na     12.5\n");

    // A cell wider than its fixed column is written whole: 123456 takes 6 places instead of 4 and
    // pushes the 7 two to the right.
    TextTable fixed;
    fixed.columns = {{TextColumn::Align::Right, 4, false}, {TextColumn::Align::Right, 4, false}};
    fixed.rows = {{V::Whole(1), V::Whole(2)}, {V::Whole(123456), V::Whole(7)}};
    EXPECT_EQ(WriteTextTable(fixed), "   1   2\n123456   7\n");

    TextTable trailing;
    trailing.gap = " ";
    trailing.columns = {{TextColumn::Align::Left, 6, false}};
    trailing.rows = {{V::Text("ab")}};
    EXPECT_EQ(WriteTextTable(trailing), "ab\n");  // no line ends in a space
}

}  // namespace
