// The three renderings of a small fixed report, the summary figures and the JSON pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cli/runs/Report.h"
#include "cli/runs/ReportFormats.h"
#include "report/JsonWriter.h"
#include "report/ResultJson.h"

namespace {

// Renders one small fixed report as CSV, JSON and text, and also checks the result record made
// from it, the summary figures and the JSON escaping. SmallReport feeds most of the tests, so a
// number changed there must be changed in several expected strings. The CSV is compared whole,
// while the JSON and the text are searched for pieces. A missing figure is NaN throughout: it
// comes out as an empty CSV cell, null in JSON and a dash in text. NaN equals nothing, itself
// included, so the tests ask std::isnan.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two runs of two sweep sizes; the second size's second run has no precise figure.
TestReport SmallReport()
{
    TestReport report;
    report.test = "sweep";
    report.parameters = ReportValue::Object()
                            .Add("start_mb", ReportValue::Whole(1))
                            .Add("end_mb", ReportValue::Whole(2))
                            .Add("step_mb", ReportValue::Whole(1));
    report.runs = 2;
    MeasurementRecord first;
    first.caption = "1 MB, 2 ms";
    first.rateText = "500.000000 MB/s";
    first.megabytes = 1;
    first.rates = {1000.0f, 500.0f};
    first.elapsedMs = {1, 2};
    // The precise rates come from these: 1 MB in 1250 us is 800 MB/s and in 2000 us 500 MB/s,
    // which differs from the stored 1000 and 500.
    first.elapsedUs = {1250.0, 2000.0};
    // The copy keeps rateText, so both CSV rows state 500.000000 MB/s.
    MeasurementRecord second = first;
    // The quotes and the non-ASCII letter exercise the escaping: CSV doubles the quotes, JSON puts
    // a backslash before them, and the letter passes through as UTF-8.
    second.caption = u8"Idő: \"x\"";
    second.megabytes = 2;
    second.rates = {2000.0f, 100000.0f};
    second.elapsedMs = {1, 0};
    second.elapsedUs = {1000.0, kNaN};
    report.measurements = {first, second};
    report.warnings = {"a warning"};
    return report;
}

TEST(ReportFiguresTest, MinimumMedianMaximumSkipMissingValues)
{
    EXPECT_EQ(MedianOf({3, 1, 2}), 2);
    // With an even count the median is the mean of the middle two: 2 and 3 give 2.5.
    EXPECT_EQ(MedianOf({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(MedianOf({7}), 7);
    EXPECT_EQ(MinimumOf({3, kNaN, 1}), 1);
    EXPECT_EQ(MaximumOf({3, kNaN, 1}), 3);
    // NaN is dropped before the middle is taken, leaving 1 and 5, whose mean is 3.
    EXPECT_EQ(MedianOf({kNaN, 5, 1}), 3);
    EXPECT_TRUE(std::isnan(MedianOf({})));
    EXPECT_TRUE(std::isnan(MinimumOf({kNaN})));
    EXPECT_EQ(PreciseRate(200, 100000), 2000);  // 200 MB in 0.1 s
    // A zero time gives no rate, not an infinite one.
    EXPECT_TRUE(std::isnan(PreciseRate(200, 0)));
}

TEST(ReportFormatsTest, CsvHasAHeaderAndOneRowPerMeasurement)
{
    // Percentiles are interpolated between the sorted runs: for 500 and 1000, p10 is 500 + 0.1 *
    // 500 = 550. The cv is the sample deviation (divisor n - 1) over the mean: 353.553 / 750 =
    // 0.471405. The second row has one precise rate, so its minimum to p90 are all 2000 and its cv
    // is empty, as one value has no spread.
    const std::string expected =
        "test,index,caption,rate_text,megabytes,rate_1,rate_2,min,median,max,p10,p90,cv,"
        "elapsed_ms_1,elapsed_ms_2,elapsed_us_1,elapsed_us_2,precise_rate_1,precise_rate_2,"
        "precise_min,precise_median,precise_max,precise_p10,precise_p90,precise_cv\n"
        "sweep,1,\"1 MB, 2 ms\",500.000000 MB/s,1.000000,1000.000000,500.000000,"
        "500.000000,750.000000,1000.000000,550.000000,950.000000,0.471405,"
        "1,2,1250.000,2000.000,800.000,500.000,"
        "500.000,650.000,800.000,530.000,770.000,0.326357\n"
        "sweep,2,\"" + std::string(u8"Idő") + ": \"\"x\"\"\",500.000000 MB/s,2.000000,2000.000000,"
        "100000.000000,2000.000000,51000.000000,100000.000000,11800.000000,90200.000000,1.358754,"
        "1,0,1000.000,,2000.000,,"
        "2000.000,2000.000,2000.000,2000.000,2000.000,\n";
    EXPECT_EQ(RenderCsv(SmallReport()), expected);
}

TEST(ReportFormatsTest, JsonHoldsTheNamedFields)
{
    // The report goes through the result record first; the JSON is rendered from that, not from
    // the report.
    const std::string json = RenderResultJson(TestResult(SmallReport()));
    const char* const pieces[] = {
        "\"test\": \"sweep\"",
        "\"parameters\": {\"start_mb\": 1, \"end_mb\": 2, \"step_mb\": 1}",
        "\"runs\": 2",
        "\"caption\": \"1 MB, 2 ms\"",
        "\"rate_text\": \"500.000000 MB/s\"",
        "\"rates\": [1000.000000, 500.000000]",
        "\"min\": 500.000000",
        "\"median\": 750.000000",
        "\"max\": 1000.000000",
        "\"elapsed_ms\": [1, 2]",
        "\"elapsed_us\": [1250.000, 2000.000]",
        "\"precise_rates\": [800.000, 500.000]",
        "\"precise_median\": 650.000",
        "\"elapsed_us\": [1000.000, null]",
        "\"precise_rates\": [2000.000, null]",
        "\"warnings\": [\"a warning\"]",
    };
    for (const char* piece : pieces)
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    EXPECT_NE(json.find(std::string("\"caption\": \"") + u8"Idő: \\\"x\\\"\""), std::string::npos);
}

TEST(ReportFormatsTest, JsonOfAnEmptyReportIsStillOneObject)
{
    TestReport report;
    report.test = "width";
    report.parameters = ReportValue::Object().Add("mmx", ReportValue::Bool(false));
    // The whole text is compared, so the order of the members counts too, and empty lists must
    // appear as [] instead of being left out.
    EXPECT_EQ(RenderResultJson(TestResult(report)),
              "{\n  \"test\": \"width\",\n  \"format_version\": 2,\n"
              "  \"parameters\": {\"mmx\": false},\n  \"runs\": 0,\n"
              "  \"measurements\": [],\n  \"figures\": [],\n  \"warnings\": []\n}\n");
}

TEST(ReportFormatsTest, EachMeasurementGivesAJudgedPreciseRateAndAnUnjudgedStoredOne)
{
    const ResultRecord record = TestResult(SmallReport());
    // Two figures for each of the two measurements, the precise one first, so indexes 2 and 3
    // belong to the second measurement.
    ASSERT_EQ(record.figures.size(), 4u);
    const ResultFigure& precise = record.figures[2];
    // The label is worked out from the parameters: start 1 + index 1 * step 1 = 2 MB.
    EXPECT_EQ(precise.Key(), "precise_rate{measurement=2 MB}");
    EXPECT_TRUE(precise.judged);
    EXPECT_EQ(precise.unit, FigureUnit::MibPerSecond);
    EXPECT_EQ(precise.better, Better::Higher);
    // A missed run keeps its place in the list, so positions still match the run numbers.
    ASSERT_EQ(precise.runs.size(), 2u);
    EXPECT_EQ(precise.runs[0], 2000.0);
    EXPECT_TRUE(std::isnan(precise.runs[1]));  // the run the precise clock missed
    const ResultFigure& stored = record.figures[3];
    EXPECT_EQ(stored.Key(), "rate{measurement=2 MB}");
    EXPECT_FALSE(stored.judged);
    // Both rates are whole numbers that a float holds exactly, so comparing them as doubles is
    // sound.
    EXPECT_EQ(stored.runs, (std::vector<double>{2000.0, 100000.0}));
    EXPECT_EQ(record.test, "sweep");
    EXPECT_EQ(record.runs, 2);
    EXPECT_EQ(record.warnings, std::vector<std::string>{"a warning"});
}

TEST(ReportFormatsTest, MeasurementsAreNamedAsCompareNamesThem)
{
    struct Case
    {
        const char* test;
        ReportValue parameters;
        size_t index;
        const char* name;
    };
    const ReportValue sweep =
        ReportValue::Object().Add("start_mb", ReportValue::Whole(4)).Add("step_mb", ReportValue::Whole(8));
    // The index counts from 0: the sweep's third size is 4 + 2 * 8 = 20 MB. An index past the
    // known cache stages falls back to a number counted from 1, so index 3 is "measurement 4".
    const Case cases[] = {
        {"sweep", sweep, 0, "4 MB"},
        {"sweep", sweep, 2, "20 MB"},
        {"sweep", ReportValue::Object(), 1, "measurement 2"},  // no start or step to name it by
        {"cache", ReportValue::Object(), 0, "L1 stage"},
        {"cache", ReportValue::Object(), 2, "main memory"},
        {"cache", ReportValue::Object(), 3, "measurement 4"},
        {"width", ReportValue::Object(), 0, "8-bit"},
        {"width", ReportValue::Object(), 3, "64-bit MMX"},
    };
    for (const Case& c : cases) {
        TestReport report;
        report.test = c.test;
        report.parameters = c.parameters;
        EXPECT_EQ(MeasurementName(report, c.index), c.name) << c.test << " " << c.index;
    }
}

TEST(ReportFormatsTest, SeveralThreadsLabelEveryFigure)
{
    TestReport report = SmallReport();
    report.threads = 4;
    for (const ResultFigure& figure : TestResult(report).figures) {
        // The size is asserted first, as the lines below read the second label.
        ASSERT_EQ(figure.labels.size(), 2u);
        EXPECT_EQ(figure.labels[1].name, "threads");
        EXPECT_TRUE(figure.labels[1].whole);
        EXPECT_EQ(figure.labels[1].number, 4);
    }
}

TEST(ReportFormatsTest, TextShowsEveryRunAndTheSummaries)
{
    const std::string text = RenderText(SmallReport());
    // The cv is shown as a percentage here, 0.326357 as 32.6%, and the stored rates lose their
    // decimals.
    const char* const lines[] = {
        "test: sweep (start_mb 1, end_mb 2, step_mb 1), 2 runs\n",
        "\n1. 1 MB block: \"1 MB, 2 ms\"\n   \"500.000000 MB/s\"\n",
        "   precise rate (MB/s): 650.0 median (min 500.0, p10 530.0, p90 770.0, max 800.0, cv 32.6%)\n",
        "   precise runs (MB/s): 800.0  500.0\n",
        "   elapsed (us):        1250  2000\n",
        "   stored rate (MB/s):  750 median (min 500, p10 550, p90 950, max 1000, cv 47.1%)\n",
        "   stored runs (MB/s):  1000  500\n",
        "   elapsed (ms):        1  2\n",
        "   elapsed (us):        1000  -\n",
    };
    for (const char* line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(JsonTextTest, EscapesWhatJsonRequires)
{
    // The control character stands last because a \x escape takes in every hex digit that follows
    // it.
    EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\u0001\"");
    EXPECT_EQ(JsonString(u8"ő"), std::string("\"") + u8"ő" + "\"");
    EXPECT_EQ(JsonNumber(kNaN, 3), "null");
    // JSON has no way to write infinity or NaN, so both become null.
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::infinity(), 3), "null");
    EXPECT_EQ(JsonNumber(2.5, 0), "2");  // "%.0f" rounds half to even
    EXPECT_EQ(JsonNumberArray({}, 1), "[]");
}

}  // namespace
