// A result record survives its JSON report, and the reader refuses what no report holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "report/ResultJson.h"
#include "report/ResultReader.h"

namespace {

// Checks that a record written by RenderResultJson reads back with the same contents, that
// malformed reports are refused with an exact message, and that figure keys identify a labelling.
// SampleRecord supplies the record for the round trip, and ReadBack chains the JSON parser and the
// record reader for both the round trip and the refusals. The key test works on figures alone,
// without any JSON.
ResultRecord SampleRecord()
{
    ResultRecord record;
    record.test = "bandwidth";
    record.parameters.Add("threads", ReportValue::Whole(4));
    record.runs = 3;
    ResultFigure rate;
    rate.name = "rate";
    rate.labels = {FigureLabel::Text("kernel", "read-256"), FigureLabel::Whole("size_kb", 32)};
    // JSON has no NaN, so the missing run has to travel as null and come back as NaN in the same
    // position.
    rate.runs = {100.5, std::numeric_limits<double>::quiet_NaN(), 300.25};
    record.figures.push_back(rate);
    // This figure sets unit, better and judged itself, while the rate leaves them at their
    // defaults, so both ways go through the report.
    ResultFigure latency;
    latency.name = "latency";
    latency.unit = FigureUnit::Nanoseconds;
    latency.better = Better::Lower;
    latency.judged = false;
    latency.runs = {80, 90, 85};
    record.figures.push_back(latency);
    record.warnings = {"a \"quoted\" warning"};
    record.detail.Add("levels", ReportValue::Array());
    return record;
}

bool ReadBack(const std::string& json, ResultRecord& record, std::string& error)
{
    ReportValue value;
    // ReadResult runs only when the text parsed, so error comes from the step that failed. The
    // name "r.json" is what the reader puts in front of its messages.
    return ReadJson(json, value, error) && ReadResult(value, "r.json", record, error);
}

TEST(ResultRecord, SurvivesItsJsonReport)
{
    const ResultRecord written = SampleRecord();
    ResultRecord read;
    std::string error;
    ASSERT_TRUE(ReadBack(RenderResultJson(written), read, error)) << error;
    EXPECT_EQ(read.test, "bandwidth");
    EXPECT_EQ(read.formatVersion, kReportFormatVersion);
    EXPECT_EQ(read.runs, 3);
    // An assertion that stops the test, since the loop below indexes both figures; the check on
    // the run counts does the same for the inner loop.
    ASSERT_EQ(read.figures.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const ResultFigure& a = written.figures[i];
        const ResultFigure& b = read.figures[i];
        // The key is made of name and labels, so neither is compared separately.
        EXPECT_EQ(b.Key(), a.Key());
        EXPECT_EQ(b.unit, a.unit);
        EXPECT_EQ(b.better, a.better);
        EXPECT_EQ(b.judged, a.judged);
        ASSERT_EQ(b.runs.size(), a.runs.size());
        // NaN is unequal even to itself, so missing runs are matched with isnan and the others
        // exactly.
        for (size_t r = 0; r < a.runs.size(); ++r)
            EXPECT_TRUE(std::isnan(a.runs[r]) ? std::isnan(b.runs[r]) : a.runs[r] == b.runs[r]);
    }
    EXPECT_EQ(read.figures[0].Key(), "rate{kernel=read-256,size_kb=32}");
    // The median of 100.5 and 300.25 is their mean, 200.375.
    EXPECT_DOUBLE_EQ(read.figures[0].Summary().median, 200.375);  // the missing run left out
    EXPECT_EQ(read.warnings, written.warnings);
    ASSERT_EQ(read.detail.members.size(), 1u);
    EXPECT_EQ(read.detail.members[0].first, "levels");
}

TEST(ResultRecord, ReaderRefusesWhatNoReportHolds)
{
    // A valid figure, so that the last case gets past the figures and fails on its warnings.
    const std::string figure = R"({"name": "mb_s", "unit": "MiB/s", "better": "higher", "runs": [1]})";
    struct Case
    {
        std::string json;
        std::string error;
    };
    // The inputs are all well-formed JSON, so each refusal comes from ReadResult. Near misses
    // count as wrong: 1.5 is no whole number for a label, and "1" in quotes is no number for a
    // run.
    const Case cases[] = {
        {"[]", "r.json: not a JSON object"},
        {R"({"runs": 1})", "r.json: no \"test\" name"},
        {R"({"test": "latency", "format_version": 3})",
         "r.json: report format version 3; reading it needs a tarvolen-cli that reads version 3 (this one reads up to 2)"},
        {R"({"test": "latency", "figures": [{"unit": "MiB/s"}]})", "r.json: figures[0] has no \"name\""},
        {R"({"test": "latency", "figures": [{"name": "x", "unit": "furlongs", "better": "higher", "runs": []}]})",
         "r.json: figures[0] has no known \"unit\""},
        {R"({"test": "latency", "figures": [{"name": "x", "unit": "ns", "better": "up", "runs": []}]})",
         "r.json: figures[0] \"better\" is not \"higher\" or \"lower\""},
        {R"({"test": "latency", "figures": [{"name": "x", "unit": "ns", "better": "lower", "labels": {"k": 1.5}, "runs": []}]})",
         "r.json: figures[0] label \"k\" is neither a text nor a whole number"},
        {R"({"test": "latency", "figures": [{"name": "x", "unit": "ns", "better": "lower", "runs": ["1"]}]})",
         "r.json: figures[0] \"runs\" holds something other than numbers and null"},
        {R"({"test": "latency", "figures": [)" + figure + R"(], "warnings": [1]})",
         "r.json: \"warnings\" holds something other than texts"},
    };
    for (const Case& c : cases) {
        ResultRecord record;
        std::string error;
        EXPECT_FALSE(ReadBack(c.json, record, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

}  // namespace

namespace {

// Two reports that list the same labels in another order still pair; values that hold the
// key's own syntax cannot make two labellings meet.
TEST(ResultRecord, KeysPairByLabelNamesAndKeepOddValuesApart)
{
    ResultFigure a;
    a.name = "latency";
    a.labels = {FigureLabel::Whole("size_kb", 64), FigureLabel::Text("pages", "small")};
    ResultFigure b = a;
    // Same labels in reverse order. The key sorts them by name, so pages comes before size_kb in
    // both.
    b.labels = {a.labels[1], a.labels[0]};
    EXPECT_EQ(a.Key(), b.Key());
    EXPECT_EQ(a.Key(), "latency{pages=small,size_kb=64}");

    // Written without quotes, both labellings would read latency{kernel=x,place=y}. Quoting the
    // value that holds a comma and an equals sign keeps them apart.
    ResultFigure one = a, two = a;
    one.labels = {FigureLabel::Text("kernel", "x,place=y")};
    two.labels = {FigureLabel::Text("kernel", "x"), FigureLabel::Text("place", "y")};
    EXPECT_NE(one.Key(), two.Key());
    EXPECT_EQ(one.Key(), "latency{kernel=\"x,place=y\"}");
    // Inside a quoted value the quote and the backslash are escaped in turn, so a value cannot end
    // its own quoting early.
    one.labels = {FigureLabel::Text("kernel", "a\"b\\")};
    EXPECT_EQ(one.Key(), "latency{kernel=\"a\\\"b\\\\\"}");
}

}  // namespace
