// compare: two reports read back, paired and divided; what it refuses; its formats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/compare/CompareCommand.h"
#include "cli/compare/CompareFormats.h"
#include "cli/compare/CompareReports.h"
#include "report/JsonReader.h"
#include "tests/cli/CompareFixtures.h"

namespace {

// Builds report texts by hand, parses them and hands the pair to CompareReports, then checks
// either the Comparison it fills or the one-line error it gives. The first test carries a single
// comparison on to RenderComparison in all three formats, so the same figures are checked as
// numbers and as printed. Later tests cover pairing by size, names worked out from the parameters,
// refusals, and ReadReportFile at its size limit. CacheReport pastes its arguments in unescaped,
// so a caller must pass valid JSON: an object for the parameters, and comma-separated objects for
// the medians.
std::string CacheReport(const char* parameters, int runs, const char* medians)
{
    return std::string("{\"test\": \"cache\", \"parameters\": ") + parameters +
           ", \"runs\": " + std::to_string(runs) + ", \"measurements\": [" + medians +
           "], \"warnings\": []}";
}

// A is the divisor of every ratio, so its 0 and its null are two separate ways for a ratio to be
// missing. The first pair is ordinary: 99 / 110 gives 0.9.
const char* kCacheA = "{\"median\": 100.0, \"precise_median\": 110.0}, "
                      "{\"median\": 50.0, \"precise_median\": 0}, "
                      "{\"median\": 10.0, \"precise_median\": null}";
// B has a real number everywhere, so a ratio missing from the result can only come from A.
const char* kCacheB = "{\"median\": 150.0, \"precise_median\": 99.0}, "
                      "{\"median\": 25.0, \"precise_median\": 40.0}, "
                      "{\"median\": 10.0, \"precise_median\": 7.5}";

TEST(CompareTest, RatiosOfTheMediansPerMeasurement)
{
    Comparison c;
    std::string error;
    // The two reports give the same parameters in opposite order and differ in runs, 3 against 5.
    // Neither may cause a refusal: parameters match by key, and runs are only reported.
    ASSERT_TRUE(CompareReports(ParseReport(CacheReport("{\"l1_kb\": 16, \"l2_kb\": 128}", 3, kCacheA)),
                               ParseReport(CacheReport("{\"l2_kb\": 128, \"l1_kb\": 16}", 5, kCacheB)), "a.json",
                               "b.json", c, error))
        << error;
    EXPECT_EQ(c.test, "cache");
    EXPECT_EQ(c.runsA, 3);
    EXPECT_EQ(c.runsB, 5);
    // An ASSERT, because the lines below index into the vector and would read past its end if it
    // were shorter.
    ASSERT_EQ(c.measurements.size(), 3u);
    // The report holds no names for its measurements. For a cache test they follow from the
    // position.
    EXPECT_EQ(c.measurements[0].name, "L1 stage");
    EXPECT_EQ(c.measurements[2].name, "main memory");
    const ComparedFigure& stored = c.measurements[0].figures[0];
    EXPECT_EQ(stored.name, "median");
    EXPECT_DOUBLE_EQ(stored.a, 100);
    EXPECT_DOUBLE_EQ(stored.b, 150);
    // B over A: 150 / 100.
    EXPECT_DOUBLE_EQ(stored.ratio, 1.5);
    EXPECT_DOUBLE_EQ(c.measurements[0].figures[1].ratio, 0.9);
    EXPECT_DOUBLE_EQ(c.measurements[1].figures[0].ratio, 0.5);
    // NaN marks a ratio that cannot be given. It equals nothing, itself included, so it needs
    // isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(c.measurements[1].figures[1].ratio)) << "A of 0";
    EXPECT_TRUE(std::isnan(c.measurements[2].figures[1].ratio)) << "A of null";
    EXPECT_TRUE(c.notes.empty());

    // Figures have three decimals and ratios four. A measured 0 still prints as 0.000 with an
    // empty ratio after it, while a null leaves both its own field and the ratio empty.
    EXPECT_EQ(RenderComparison(c, "a.json", "b.json", CliFormat::Csv),
              "measurement,median_a,median_b,median_ratio,precise_median_a,precise_median_b,precise_median_ratio\n"
              "L1 stage,100.000,150.000,1.5000,110.000,99.000,0.9000\n"
              "L2 stage,50.000,25.000,0.5000,0.000,40.000,\n"
              "main memory,10.000,10.000,1.0000,,7.500,\n");
    const std::string text = RenderComparison(c, "a.json", "b.json", CliFormat::Text);
    // Only the heading, up to the first blank line, is compared whole.
    EXPECT_EQ(text.substr(0, text.find("\n\n")),
              "compare: cache (l1_kb 16, l2_kb 128)\nA: a.json (3 runs)\nB: b.json (5 runs)");
    // The spaces are part of the check, so a change of column width fails here. The missing ratio
    // is a dash in this format.
    EXPECT_NE(text.find("L2 stage       50.000    25.000  0.5000             0.000            40.000       -\n"),
              std::string::npos)
        << text;
    // Parsing the output again proves it is valid JSON. NaN has no JSON form, so the missing ratio
    // has to come out as null.
    const ReportValue json = ParseReport(RenderComparison(c, "a.json", "b.json", CliFormat::Json));
    EXPECT_EQ(WriteJson(json.Find("measurements")->items[1], false),
              "{\"name\":\"L2 stage\",\"median\":{\"unit\":\"MiB/s\",\"a\":50,\"b\":25,\"ratio\":0.5},"
              "\"precise_median\":{\"unit\":\"MiB/s\",\"a\":0,\"b\":40,\"ratio\":null}}");
    EXPECT_EQ(json.Find("b")->Find("runs")->number, 5);
}

TEST(CompareTest, ScansPairBySizeAndNoteTheRest)
{
    // Both reports share this text, since different parameters would be refused before any
    // pairing.
    const std::string params = "{\"from_kb\": 4, \"to_kb\": 64, \"steps_per_doubling\": 1, \"threads\": 1}";
    const std::string a = "{\"test\": \"scan\", \"parameters\": " + params + ", \"runs\": 1, \"points\": ["
                          "{\"size_kb\": 4, \"copy_mb_s\": 200, \"latency_ns\": 1},"
                          "{\"size_kb\": 8, \"copy_mb_s\": 100, \"latency_ns\": 2},"
                          "{\"size_kb\": 16, \"copy_mb_s\": 50, \"latency_ns\": 4}]}";
    // B lists 8 KB before 4 KB and has 32 KB where A has 16 KB. Paired by position, the first copy
    // ratio would be 300 / 200 = 1.5; paired by size it is 100 / 200 = 0.5.
    const std::string b = "{\"test\": \"scan\", \"parameters\": " + params + ", \"runs\": 2, \"points\": ["
                          "{\"size_kb\": 8, \"copy_mb_s\": 300, \"latency_ns\": 1},"
                          "{\"size_kb\": 4, \"copy_mb_s\": 100, \"latency_ns\": 3},"
                          "{\"size_kb\": 32, \"copy_mb_s\": 10, \"latency_ns\": 9}]}";
    Comparison c;
    std::string error;
    ASSERT_TRUE(CompareReports(ParseReport(a), ParseReport(b), "a", "b", c, error)) << error;
    ASSERT_EQ(c.measurements.size(), 2u);
    EXPECT_EQ(c.measurements[0].name, "4 KB");
    EXPECT_EQ(c.measurements[0].figures[0].name, "copy_mb_s");
    EXPECT_DOUBLE_EQ(c.measurements[0].figures[0].ratio, 0.5);
    // Latency is divided the same way, B over A, 3 / 1. The ratio is not turned round for a figure
    // where less is better.
    EXPECT_DOUBLE_EQ(c.measurements[0].figures[1].ratio, 3);
    EXPECT_EQ(c.measurements[1].name, "8 KB");
    EXPECT_DOUBLE_EQ(c.measurements[1].figures[0].ratio, 3);
    // A size found in one report only is no error: it gets a note instead of a row, A's before
    // B's.
    EXPECT_EQ(c.notes, (std::vector<std::string>{"16 KB: only in A", "32 KB: only in B"}));
}

TEST(CompareTest, MeasurementNamesFollowTheTest)
{
    // 'second' is the name expected for the measurement at index 1. The sweep starts at 16 and
    // steps by 16, so it is 16 + 1 * 16 = 32 MB. When the parameters give no usable start, the
    // name falls back to the position counted from 1.
    const struct
    {
        const char* test;
        const char* parameters;
        const char* second;
    } cases[] = {
        {"sweep", "{\"start_mb\": 16, \"end_mb\": 64, \"step_mb\": 16}", "32 MB"},
        {"width", "{\"mmx\": true}", "16-bit"},
        {"sweep", "{\"start_mb\": \"x\"}", "measurement 2"},
    };
    for (const auto& c : cases) {
        const std::string doc = std::string("{\"test\": \"") + c.test + "\", \"parameters\": " + c.parameters +
                                ", \"runs\": 1, \"measurements\": [{\"median\": 1, \"precise_median\": 1},"
                                " {\"median\": 2, \"precise_median\": 2}]}";
        Comparison comparison;
        std::string error;
        // A report compared with itself has ratios of 1, which leaves the name as the only thing
        // that differs between cases.
        ASSERT_TRUE(CompareReports(ParseReport(doc), ParseReport(doc), "a", "b", comparison, error)) << error;
        ASSERT_EQ(comparison.measurements.size(), 2u);
        EXPECT_EQ(comparison.measurements[1].name, c.second);
        EXPECT_DOUBLE_EQ(comparison.measurements[1].figures[0].ratio, 1);
    }
}

TEST(CompareTest, RefusesOtherTestsParametersAndMalformedReports)
{
    // This is A in every case of the table, so each refusal there comes from B or from how the two
    // differ.
    const std::string good = CacheReport("{\"l1_kb\": 16, \"l2_kb\": 128}", 1, kCacheA);
    // The cases go deeper step by step: the root, the test name, the parameters, the runs, the
    // array, then its items. Most of the broken reports lack later parts too, so they also fix
    // which check speaks first. The last three are refused for not matching A. The final one gives
    // only the start of the message, which is enough for ExpectRefused.
    const struct
    {
        std::string b;
        std::string error;
    } cases[] = {
        {"[]", "B.json: not a JSON object"},
        {"{\"runs\": 1}", "B.json: no \"test\" name"},
        {"{\"test\": 7}", "B.json: no \"test\" name"},
        {"{\"test\": \"info\"}", "B.json: \"test\" is not sweep, cache, width or scan"},
        {"{\"test\": \"cache\", \"runs\": 1}", "B.json: no \"parameters\" object"},
        {"{\"test\": \"cache\", \"parameters\": {}, \"runs\": 0}",
         "B.json: \"runs\" is not a whole number of 1 or more"},
        {"{\"test\": \"cache\", \"parameters\": {}, \"runs\": 1.5}",
         "B.json: \"runs\" is not a whole number of 1 or more"},
        {"{\"test\": \"cache\", \"parameters\": {}, \"runs\": 1, \"measurements\": {}}",
         "B.json: no \"measurements\" array"},
        {"{\"test\": \"cache\", \"parameters\": {}, \"runs\": 1, \"measurements\": [1]}",
         "B.json: measurements[0] is not an object"},
        {"{\"test\": \"cache\", \"parameters\": {}, \"runs\": 1, \"measurements\": [{\"median\": \"1\"}]}",
         "B.json: measurements[0]: \"median\" is not a number or null"},
        {"{\"test\": \"cache\", \"parameters\": {}, \"runs\": 1, \"measurements\": [{\"median\": 1}]}",
         "B.json: measurements[0]: \"precise_median\" is not a number or null"},
        {"{\"test\": \"scan\", \"parameters\": {}, \"runs\": 1, \"points\": [{\"size_kb\": -4}]}",
         "B.json: points[0]: \"size_kb\" is not a whole number of 1 or more"},
        {"{\"test\": \"scan\", \"parameters\": {}, \"runs\": 1, \"points\": ["
         "{\"size_kb\": 4, \"copy_mb_s\": 1, \"latency_ns\": 1}, {\"size_kb\": 4, \"copy_mb_s\": 1, \"latency_ns\": 1}]}",
         "B.json: the size 4 KB appears twice"},
        {"{\"test\": \"width\", \"parameters\": {\"mmx\": false}, \"runs\": 1, \"measurements\": []}",
         "the reports are of different tests: A.json is cache, B.json is width"},
        {CacheReport("{\"l1_kb\": 32, \"l2_kb\": 128}", 1, kCacheB),
         "the reports have different parameters: A.json has {\"l1_kb\":16,\"l2_kb\":128}, B.json has "
         "{\"l1_kb\":32,\"l2_kb\":128}"},
        {CacheReport("{\"l1_kb\": 16}", 1, kCacheB), "the reports have different parameters"},
    };
    for (const auto& c : cases)
        ExpectRefused(good, c.b, c.error);
    // A malformed A is named as A.
    Comparison comparison;
    std::string error;
    EXPECT_FALSE(CompareReports(ParseReport("{}"), ParseReport(good), "A.json", "B.json", comparison, error));
    EXPECT_EQ(error, "A.json: no \"test\" name");
}

TEST(CompareTest, ReadsReportFilesUpToTheLimit)
{
    // TempDir ends with a path separator, so the file name can be appended directly.
    const std::string folder = ::testing::TempDir();
    const std::string path = folder + "tarvolen_compare_test.json";
    // An ASSERT inside the lambda leaves only the lambda, not the test, and needs it to return
    // void. Binary mode keeps the size on disk exactly 'bytes'. Spaces will do as content, since
    // ReadReportFile is checked here for size and not for JSON.
    const auto write = [&](size_t bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string text(bytes, ' ');
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
        // Closing flushes the buffer; until then the file on disk could be shorter than what was
        // written.
        std::fclose(file);
    };
    std::string text;
    std::string error;
    // The limit itself is still accepted, and one byte more is refused. The message below spells
    // the limit out as 16777216, so a new default in JsonLimits must be changed there as well.
    write(JsonLimits().maxBytes);
    EXPECT_TRUE(ReadReportFile(path, text, error)) << error;
    EXPECT_EQ(text.size(), JsonLimits().maxBytes);
    write(JsonLimits().maxBytes + 1);
    EXPECT_FALSE(ReadReportFile(path, text, error));
    EXPECT_EQ(error, path + ": larger than 16777216 bytes, not a report");
    // Removed before the next check, which needs the path to lead nowhere.
    std::remove(path.c_str());

    EXPECT_FALSE(ReadReportFile(path, text, error));
    EXPECT_EQ(error, path + ": cannot be opened");
    EXPECT_FALSE(ReadReportFile(folder, text, error)) << "a folder";
}

}  // namespace
