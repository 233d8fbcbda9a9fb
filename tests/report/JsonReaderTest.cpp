// The JSON reader that compare uses on files from elsewhere: what it accepts, what it refuses
// and where it says the fault is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/JsonReader.h"
#include "report/JsonWriter.h"

namespace {

TEST(JsonReaderTest, ReadsWhatTheGrammarAllows)
{
    const struct
    {
        std::string text;
        std::string canonical;  // WriteJson with sorted keys
    } cases[] = {
        {"0", "0"},
        {" \t\r\n-0.5e+2 ", "-50"},
        {"1E3", "1000"},
        {"123456789012345678", "1.2345678901234568e+17"},
        {"1e-300", "1e-300"},
        {"[1e24, -1e-300, 2.5e-7]", "[1e+24,-1e-300,2.5e-07]"},  // the ends of the range
        {"true", "true"},
        {"null", "null"},
        {"[]", "[]"},
        {"{}", "{}"},
        {"[1, [2, [3]], {\"a\": false}]", "[1,[2,[3]],{\"a\":false}]"},
        {"{\"b\": 1, \"a\": {\"d\": 2, \"c\": 3}}", "{\"a\":{\"c\":3,\"d\":2},\"b\":1}"},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\\"\\\\/\\u0008\\u000c\\n\\r\\t\""},
        {"\"\\u00e1\\u0151 \\uD83D\\uDE00\"", "\"\xC3\xA1\xC5\x91 \xF0\x9F\x98\x80\""},
        {"\"\xC3\x81tvitel\"", "\"\xC3\x81tvitel\""},  // narrow literals are CP1250: bytes
        {"\"\\u0000\"", "\"\\u0000\""},
        {"\xEF\xBB\xBF{\"bom\": 1}", "{\"bom\":1}"},
    };
    for (const auto& c : cases) {
        ReportValue value;
        std::string error;
        // Stops the test at the first refusal, since there would be no value worth writing out.
        ASSERT_TRUE(ReadJson(c.text, value, error)) << c.text << ": " << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(WriteJson(value, true), c.canonical) << c.text;
    }
}

TEST(JsonReaderTest, RefusesWithWhereAndWhat)
{
    // Lines and columns count from 1, and columns count characters, not bytes: in the case of C3
    // A9 FF the two-byte letter takes column 2 and the bad byte is at 3. A repeated key is
    // reported at its second appearance and a number out of range at its first character, with the
    // nearest key named if it is a member's value. A surrogate fault is reported just after the
    // escape read last. In "01" the 0 is already a whole number, so the 1 counts as text after the
    // end.
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1, column 1: the document ends where a value should be"},
        {"{\"runs\": 3,\n \"test\": }", "line 2, column 10: expected a value"},
        {"{\"a\": 1", "line 1, column 8: expected ',' or '}' in an object"},
        {"[1 2]", "line 1, column 4: expected ',' or ']' in an array"},
        {"[1,]", "line 1, column 4: expected a value"},
        {"{\"a\" 1}", "line 1, column 6: expected ':' after a key"},
        {"{a: 1}", "line 1, column 2: expected a key in quotes"},
        {"{\"a\": 1, \"a\": 2}", "line 1, column 10: the key \"a\" appears twice in one object"},
        {"{\"a\\n\": 1, \"a\\n\": 2}",
         "line 1, column 12: the key \"a\\n\" appears twice in one object"},
        {"\"open", "line 1, column 6: the document ends inside a string"},
        {"\"tab\there\"", "line 1, column 5: a control character inside a string"},
        {"\"\\x\"", "line 1, column 3: an unknown escape in a string"},
        {"\"\\", "line 1, column 3: the document ends inside a string"},
        {"\"\\u12G4\"", "line 1, column 6: expected four hexadecimal digits after \\u"},
        {"\"\\uDE00\"", "line 1, column 8: a low surrogate escape without a high one before it"},
        {"\"\\uD83D\"", "line 1, column 8: a high surrogate escape without a low one after it"},
        {"\"\\uD83D\\u0041\"", "line 1, column 14: a high surrogate escape without a low one after it"},
        {"\"\xC3\x28\"", "line 1, column 2: a string that is not well-formed UTF-8"},
        {"\"\xC3\xA9\xFF\"", "line 1, column 3: a string that is not well-formed UTF-8"},
        {"01", "line 1, column 2: text after the end of the document"},
        {"-", "line 1, column 2: expected digits in a number"},
        {"1.", "line 1, column 3: expected digits after a decimal point"},
        {"1e", "line 1, column 3: expected digits in an exponent"},
        {"+1", "line 1, column 1: expected a value"},
        {"1e999", "line 1, column 1: the number 1e999 is out of range (0, or 1e-300 to 1e24 either side of it)"},
        {"-1e400", "line 1, column 1: the number -1e400 is out of range (0, or 1e-300 to 1e24 either side of it)"},
        {"{\"scan\": [{\"latency_ns\": 4e-324}]}",
         "line 1, column 26: \"latency_ns\": the number 4e-324 is out of range (0, or 1e-300 to 1e24 either side of it)"},
        {"[1.7e308]", "line 1, column 2: the number 1.7e308 is out of range (0, or 1e-300 to 1e24 either side of it)"},
        {"{\"a\": {\"b\": 1}, \"c\": -1.1e24}",
         "line 1, column 22: \"c\": the number -1.1e24 is out of range (0, or 1e-300 to 1e24 either side of it)"},
        {"[1" + std::string(40, '0') + "]",
         "line 1, column 2: the number 100000000000000000000000... is out of range (0, or 1e-300 to 1e24 either side of it)"},
        {"NaN", "line 1, column 1: expected a value"},
        {"tru", "line 1, column 1: expected a value"},
        {"nulll", "line 1, column 5: text after the end of the document"},
        {"{} {}", "line 1, column 4: text after the end of the document"},
    };
    for (const auto& c : cases) {
        ReportValue value;
        std::string error;
        // EXPECT rather than ASSERT, so one wrong case does not hide the results of the rest.
        EXPECT_FALSE(ReadJson(c.text, value, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonReaderTest, DepthAndSizeAreBounded)
{
    // Arrays inside one another with nothing in the innermost, so depth is the one thing that
    // varies.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Taken from the default limits, but the message expected below spells out 64 and column 65; a
    // new default needs both changed.
    const int depth = JsonLimits().maxDepth;
    ReportValue value;
    std::string error;
    EXPECT_TRUE(ReadJson(nested(depth), value, error)) << error;
    EXPECT_FALSE(ReadJson(nested(depth + 1), value, error));
    EXPECT_EQ(error, "line 1, column 65: nested deeper than 64 levels");
    // Far deeper than any stack would take, had the depth not been bounded.
    EXPECT_FALSE(ReadJson(std::string(1000000, '['), value, error));
    std::string objects;
    // Runs to depth inclusive, which makes one object too many: objects must count towards the
    // same limit as arrays. With five characters per level, the 65th opens at column 64 * 5 + 1 =
    // 321.
    for (int i = 0; i <= depth; ++i)
        objects += "{\"a\":";
    EXPECT_FALSE(ReadJson(objects + "1" + std::string(depth + 1, '}'), value, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;

    JsonLimits small;
    small.maxBytes = 8;
    small.maxValues = 3;
    // The array counts as a value itself, so this is 3 values in 6 bytes: exactly at the value
    // limit, which is still allowed.
    EXPECT_TRUE(ReadJson("[1, 2]", value, error, small)) << error;
    // Nine bytes but still 3 values, so the size limit alone refuses it. The fault is put at the
    // start of the document.
    EXPECT_FALSE(ReadJson("[1,    2]", value, error, small));
    EXPECT_EQ(error, "line 1, column 1: the document is larger than 8 bytes");
    // Seven bytes pass the size limit, but the array and its three numbers make 4 values; column 6
    // is the number that goes over.
    EXPECT_FALSE(ReadJson("[1,2,3]", value, error, small));
    EXPECT_EQ(error, "line 1, column 6: more than 3 values");
}

TEST(JsonReaderTest, FindsMembersOfObjectsOnly)
{
    ReportValue value;
    std::string error;
    ASSERT_TRUE(ReadJson("{\"test\": \"scan\", \"runs\": 2}", value, error));
    // Must be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(value.Find("runs"), nullptr);
    EXPECT_EQ(value.Find("runs")->number, 2);
    EXPECT_EQ(value.Find("points"), nullptr);
    // Asking a text for a member answers nullptr instead of failing, so a caller can look up a
    // path without checking kinds first.
    EXPECT_EQ(value.Find("test")->Find("x"), nullptr);
    // Without sorting, members keep the order of the document; sorted, "runs" would come first.
    EXPECT_EQ(WriteJson(value, false), "{\"test\":\"scan\",\"runs\":2}");
}

// Every part of a value read, so that a test can look at each kind.
void EachPart(const ReportValue& value, const std::function<void(const ReportValue&)>& visit)
{
    // The value itself comes before its parts. A value with no items or members ends the
    // recursion, and for values from ReadJson the reader's depth limit bounds it.
    visit(value);
    for (const ReportValue& item : value.items)
        EachPart(item, visit);
    for (const auto& member : value.members)
        EachPart(member.second, visit);
}

TEST(JsonReaderTest, ReadsReportValuesTheWriterWritesBackUnchanged)
{
    // Integer literals too come in as numbers of 17 digits, never as Whole: a reader asks one
    // kind only, and a count as large as 2^53 + 1 stays what the double makes of it.
    const std::string text =
        "{\"runs\": 3, \"loads\": 9007199254740993, \"rates\": [1.5, -0, 2e-7, [4]],"
        " \"test\": \"scan\", \"ok\": true, \"none\": null, \"empty\": {}}";
    ReportValue value;
    std::string error;
    ASSERT_TRUE(ReadJson(text, value, error)) << error;
    // Counted so that the checks inside the visitor cannot pass by never meeting a number.
    int numbers = 0;
    EachPart(value, [&](const ReportValue& part) {
        EXPECT_NE(part.kind, ReportValue::Kind::Whole);
        EXPECT_FALSE(part.newLine);
        if (part.kind == ReportValue::Kind::Number) {
            EXPECT_EQ(part.decimals, ReportValue::kRoundTrip);
            ++numbers;
        }
        if (part.kind == ReportValue::Kind::Array || part.kind == ReportValue::Kind::Object) {
            EXPECT_EQ(part.layout, ReportValue::Layout::Compact);
        }
    });
    // 3, 9007199254740993, 1.5, -0, 2e-7 and the nested 4.
    EXPECT_EQ(numbers, 6);
    EXPECT_EQ(value.Find("test")->kind, ReportValue::Kind::Text);
    // 2^53 + 1 lies halfway between two doubles and rounds to the even one, 2^53.
    EXPECT_EQ(value.Find("loads")->number, 9007199254740992.0);
    // What the report's own writer makes of it is the compact form, unconverted.
    const std::string compact =
        "{\"runs\":3,\"loads\":9.007199254740992e+15,\"rates\":[1.5,-0,2e-07,[4]],\"test\":\"scan\","
        "\"ok\":true,\"none\":null,\"empty\":{}}";
    EXPECT_EQ(WriteJsonValue(value), compact);
    EXPECT_EQ(WriteJson(value, false), compact);
    // Reading the compact form again must lose nothing more: 17 digits are enough to restore a
    // double exactly, and -0 keeps its sign.
    ReportValue again;
    ASSERT_TRUE(ReadJson(compact, again, error)) << error;
    EXPECT_EQ(WriteJson(again, true), WriteJson(value, true));
}

TEST(JsonReaderTest, WritesAValueMadeHereCompactWithKeysInOrder)
{
    // A value laid out for a report file compares by the same canonical form as one read.
    ReportValue made = ReportValue::Object(ReportValue::Layout::Lines);
    // Built with a line layout, a forced new line and fixed decimals, to show which of these
    // WriteJson heeds: the decimals stay (2 becomes 2.00), the line breaks do not.
    made.Add("size", ReportValue::Whole(4096))
        .AddOnNewLine("figures", ReportValue::Numbers({1.25, 2}, 2))
        .Add("b", ReportValue::Object().Add("z", ReportValue::Null()).Add("a", ReportValue::Bool(false)));
    EXPECT_EQ(WriteJson(made, false), "{\"size\":4096,\"figures\":[1.25,2.00],\"b\":{\"z\":null,\"a\":false}}");
    // Sorting reaches into nested objects, so "a" comes before "z" inside "b", while array items
    // keep their order.
    EXPECT_EQ(WriteJson(made, true), "{\"b\":{\"a\":false,\"z\":null},\"figures\":[1.25,2.00],\"size\":4096}");
    EXPECT_EQ(made.members[0].first, "size");  // the value itself is left as it was
}

}  // namespace
