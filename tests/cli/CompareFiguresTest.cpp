// compare over every command's figures: small hand-written reports of format 2 paired by name
// and labels, refused on other tests or parameters, one-sided figures noted, verdicts and the
// gate by each figure's direction, groups, the overlay's panels and the JUnit cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/compare/CompareChart.h"
#include "cli/compare/CompareFormats.h"
#include "cli/compare/CompareGate.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "cli/compare/JunitReport.h"
#include "report/JsonReader.h"
#include "tests/cli/CompareFixtures.h"

namespace {

// One figure of a report: its name, labels (a JSON object's inside), unit, direction and runs.
struct Figure
{
    std::string name;
    std::string labels;
    std::string unit;
    std::string better;
    std::string runs;  // a JSON array's inside
    bool judged = true;
};

std::string FigureJson(const Figure& f)
{
    return "{\"name\": \"" + f.name + "\", \"labels\": {" + f.labels + "}, \"unit\": \"" + f.unit +
           "\", \"better\": \"" + f.better + "\", \"judged\": " + (f.judged ? "true" : "false") +
           ", \"runs\": [" + f.runs + "]}";
}

std::string Report(const std::string& test, const std::string& parameters, const std::vector<Figure>& figures,
                   int runs = 1)
{
    std::string list;
    for (const Figure& f : figures)
        list += (list.empty() ? "" : ", ") + FigureJson(f);
    return "{\"test\": \"" + test + "\", \"format_version\": 2, \"parameters\": " + parameters +
           ", \"runs\": " + std::to_string(runs) + ", \"figures\": [" + list + "], \"warnings\": []}";
}

// Every run of a figure of one value, n times.
std::string Runs(double value, int n = 1)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? ", " : "") + std::to_string(value);
    return out;
}

// Five runs spread around 'centre' by a few parts in a thousand.
std::string FiveRuns(double centre)
{
    std::string out;
    for (double spread : {-0.004, -0.002, 0.0, 0.002, 0.004})
        out += (out.empty() ? "" : ", ") + std::to_string(centre * (1 + spread));
    return out;
}

Comparison Compare(const std::string& a, const std::string& b)
{
    Comparison c;
    std::string error;
    EXPECT_TRUE(CompareReports(ParseReport(a), ParseReport(b), "a.json", "b.json", c, error)) << error;
    return c;
}

// "measurement: figure ratio, figure ratio" per measurement, for comparing a whole pairing.
std::vector<std::string> Pairing(const Comparison& c)
{
    std::vector<std::string> lines;
    for (const ComparedMeasurement& m : c.measurements) {
        std::string line = m.name + ":";
        for (const ComparedFigure& f : m.figures) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.3g", f.ratio);
            line += " " + f.name + " " + f.unit + " " + ratio;
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(CompareFiguresTest, EveryCommandsFiguresPairByNameAndLabels)
{
    const struct
    {
        const char* command;
        std::vector<Figure> a;
        std::vector<Figure> b;  // the same places, in another order, other values
        std::vector<std::string> pairing;
    } cases[] = {
        {"latency",
         {{"latency", "\"size_kb\": 64, \"pages\": \"small\", \"chains\": 1", "ns", "lower", Runs(4)},
          {"misses_in_flight", "\"size_kb\": 64, \"pages\": \"small\", \"chains\": 1", "count", "higher", Runs(1)},
          {"latency", "\"size_kb\": 8192, \"pages\": \"small\", \"chains\": 1", "ns", "lower", Runs(80)}},
         {{"latency", "\"size_kb\": 8192, \"pages\": \"small\", \"chains\": 1", "ns", "lower", Runs(100)},
          {"latency", "\"size_kb\": 64, \"pages\": \"small\", \"chains\": 1", "ns", "lower", Runs(2)},
          {"misses_in_flight", "\"size_kb\": 64, \"pages\": \"small\", \"chains\": 1", "count", "higher", Runs(1)}},
         {"64 KB, pages small, chains 1: latency ns 0.5 misses_in_flight count 1",
          "8192 KB, pages small, chains 1: latency ns 1.25"}},
        {"bandwidth",
         {{"rate", "\"kernel\": \"read-256\", \"place\": \"spread\", \"size_kb\": 32, \"threads\": 2", "MiB/s", "higher", Runs(1000)},
          {"bus_rate", "\"kernel\": \"read-256\", \"place\": \"spread\", \"size_kb\": 32, \"threads\": 2", "MiB/s", "higher", Runs(1100)},
          {"rate", "\"kernel\": \"copy-256\", \"place\": \"spread\", \"size_kb\": 32, \"threads\": 2", "MiB/s", "higher", Runs(500)}},
         {{"rate", "\"kernel\": \"copy-256\", \"place\": \"spread\", \"size_kb\": 32, \"threads\": 2", "MiB/s", "higher", Runs(600)},
          {"bus_rate", "\"kernel\": \"read-256\", \"place\": \"spread\", \"size_kb\": 32, \"threads\": 2", "MiB/s", "higher", Runs(1100)},
          {"rate", "\"kernel\": \"read-256\", \"place\": \"spread\", \"size_kb\": 32, \"threads\": 2", "MiB/s", "higher", Runs(900)}},
         {"kernel read-256, place spread, 32 KB, threads 2: rate MiB/s 0.9 bus_rate MiB/s 1",
          "kernel copy-256, place spread, 32 KB, threads 2: rate MiB/s 1.2"}},
        {"loaded",
         {{"latency", "\"delay_ns\": 0", "ns", "lower", Runs(200)}, {"load_rate", "\"delay_ns\": 0", "MiB/s", "higher", Runs(8000)},
          {"latency", "\"delay_ns\": 100", "ns", "lower", Runs(90)}, {"load_rate", "\"delay_ns\": 100", "MiB/s", "higher", Runs(2000)}},
         {{"latency", "\"delay_ns\": 0", "ns", "lower", Runs(300)}, {"load_rate", "\"delay_ns\": 0", "MiB/s", "higher", Runs(4000)},
          {"latency", "\"delay_ns\": 100", "ns", "lower", Runs(90)}, {"load_rate", "\"delay_ns\": 100", "MiB/s", "higher", Runs(2000)}},
         {"delay_ns 0: latency ns 1.5 load_rate MiB/s 0.5", "delay_ns 100: latency ns 1 load_rate MiB/s 1"}},
        // Pairs and groups are places of different figures.
        {"c2c",
         {{"latency", "\"from\": 0, \"to\": 1", "ns", "lower", Runs(40)},
          {"latency", "\"from\": 1, \"to\": 0", "ns", "lower", Runs(42)},
          {"group_latency", "\"group\": \"0-1\"", "ns", "lower", Runs(41)}},
         {{"group_latency", "\"group\": \"0-1\"", "ns", "lower", Runs(82)},
          {"latency", "\"from\": 1, \"to\": 0", "ns", "lower", Runs(21)},
          {"latency", "\"from\": 0, \"to\": 1", "ns", "lower", Runs(40)}},
         {"from 0, to 1: latency ns 1", "from 1, to 0: latency ns 0.5", "group 0-1: group_latency ns 2"}},
        {"numa",
         {{"latency", "\"cpu_node\": 0, \"memory_node\": 1", "ns", "lower", Runs(130)},
          {"read_rate", "\"cpu_node\": 0, \"memory_node\": 1", "MiB/s", "higher", Runs(9000)}},
         {{"read_rate", "\"cpu_node\": 0, \"memory_node\": 1", "MiB/s", "higher", Runs(4500)},
          {"latency", "\"cpu_node\": 0, \"memory_node\": 1", "ns", "lower", Runs(130)}},
         {"cpu_node 0, memory_node 1: latency ns 1 read_rate MiB/s 0.5"}},
    };
    for (const auto& c : cases) {
        const Comparison comparison = Compare(Report(c.command, "{\"threads\": 2}", c.a),
                                              Report(c.command, "{\"threads\": 2}", c.b));
        EXPECT_EQ(comparison.test, c.command);
        EXPECT_EQ(Pairing(comparison), c.pairing) << c.command;
        EXPECT_TRUE(comparison.notes.empty()) << c.command;
    }
}

TEST(CompareFiguresTest, ColumnsAreEveryFiguresNameAndUnit)
{
    // c2c's pairs have no group_latency and its group no latency: their cells are empty.
    const std::vector<Figure> figures = {{"latency", "\"from\": 0, \"to\": 1", "ns", "lower", Runs(40)},
                                         {"group_latency", "\"group\": \"0-1\"", "ns", "lower", Runs(41)}};
    const std::string report = Report("c2c", "{}", figures);
    const Comparison c = Compare(report, report);
    EXPECT_EQ(RenderComparison(c, "a", "b", CliFormat::Csv),
              "measurement,latency_a,latency_b,latency_ratio,group_latency_a,group_latency_b,group_latency_ratio\n"
              "\"from 0, to 1\",40.000,40.000,1.0000,,,\n"
              "group 0-1,,,,41.000,41.000,1.0000\n");
    const std::string text = RenderComparison(c, "a", "b", CliFormat::Text);
    EXPECT_NE(text.find("measurement   latency A  latency B     B/A  group_latency A  group_latency B     B/A\n"
                        "                     ns         ns                       ns               ns\n"
                        "from 0, to 1     40.000     40.000  1.0000                -                -       -\n"),
              std::string::npos)
        << text;
    const ReportValue json = ParseReport(RenderComparison(c, "a", "b", CliFormat::Json));
    EXPECT_EQ(WriteJson(json.Find("measurements")->items[1], false),
              "{\"name\":\"group 0-1\",\"group_latency\":{\"unit\":\"ns\",\"a\":41,\"b\":41,\"ratio\":1}}");
}

TEST(CompareFiguresTest, FiguresTooManyForOneTableOf120ColumnsGetATableEach)
{
    // bandwidth's three figures side by side are about 140 columns wide.
    const std::string place = "\"kernel\": \"read-256\", \"size_kb\": 4096, \"threads\": 2";
    const std::vector<Figure> figures = {{"rate", place, "MiB/s", "higher", Runs(216704)},
                                         {"bus_rate", place, "MiB/s", "higher", Runs(216704)},
                                         {"streaming_rate", place, "MiB/s", "higher", Runs(223091)}};
    const std::string report = Report("bandwidth", "{}", figures);
    const std::string text = RenderComparison(Compare(report, report), "a", "b", CliFormat::Text);
    size_t tables = 0;
    for (size_t at = text.find("\nmeasurement "); at != std::string::npos; at = text.find("\nmeasurement ", at + 1))
        ++tables;
    EXPECT_EQ(tables, 3u) << text;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        EXPECT_LE(end - start, kCompareTextColumns) << text.substr(start, end - start);
    }
    EXPECT_NE(text.find("streaming_rate A  streaming_rate B     B/A\n"), std::string::npos) << text;
}

TEST(CompareFiguresTest, OtherTestsParametersAndMalformedFiguresAreRefused)
{
    const Figure latency = {"latency", "\"size_kb\": 64", "ns", "lower", Runs(4)};
    const std::string good = Report("latency", "{\"sizes_kb\": [64, 128], \"pages\": \"small\", \"chains\": 1}", {latency});
    const auto withFigure = [](const std::string& figure) {
        return "{\"test\": \"latency\", \"format_version\": 2, \"parameters\": {}, \"runs\": 1, \"figures\": [" +
               figure + "]}";
    };
    const struct
    {
        std::string b;
        std::string error;
    } cases[] = {
        {Report("numa", "{}", {latency}), "the reports are of different tests: A.json is latency, B.json is numa"},
        // Parameters are typed values: a text is not the number it spells, a list keeps its order.
        {Report("latency", "{\"sizes_kb\": [64, 128], \"pages\": \"small\", \"chains\": \"1\"}", {latency}),
         "the reports have different parameters: A.json has {\"chains\":1,\"pages\":\"small\",\"sizes_kb\":[64,128]}, "
         "B.json has {\"chains\":\"1\",\"pages\":\"small\",\"sizes_kb\":[64,128]} (first difference: chains)"},
        {Report("latency", "{\"sizes_kb\": [128, 64], \"pages\": \"small\", \"chains\": 1}", {latency}),
         "the reports have different parameters: A.json has"},
        {Report("latency", "{\"sizes_kb\": [64, 128], \"pages\": \"small\", \"chains\": 1, \"seed\": 7}", {latency}),
         "the reports have different parameters: A.json has {\"chains\":1,\"pages\":\"small\",\"sizes_kb\":[64,128]}, "
         "B.json has {\"chains\":1,\"pages\":\"small\",\"seed\":7,\"sizes_kb\":[64,128]} (first difference: seed)"},
        {"{\"test\": \"latency\", \"format_version\": 2, \"parameters\": {}}", "B.json: no \"figures\" array"},
        {"{\"test\": \"info\", \"parameters\": {}, \"runs\": 1}",
         "B.json: \"test\" is not sweep, cache, width or scan, and the report holds no \"figures\""},
        {withFigure("{\"name\": \"latency\", \"unit\": \"furlongs\", \"better\": \"lower\", \"runs\": []}"),
         "B.json: figures[0] has no known \"unit\""},
        {withFigure("{\"name\": \"latency\", \"unit\": \"ns\", \"better\": \"sideways\", \"runs\": []}"),
         "B.json: figures[0] \"better\" is not \"higher\" or \"lower\""},
        {withFigure(FigureJson(latency) + ", " + FigureJson(latency)), "B.json: the figure latency{size_kb=64} appears twice"},
        // The same figure counted otherwise: a ratio of ns to us, or of a time to a rate, means nothing.
        {Report("latency", "{\"sizes_kb\": [64, 128], \"pages\": \"small\", \"chains\": 1}",
                {{"latency", "\"size_kb\": 64", "us", "lower", Runs(4)}}),
         "B.json: 64 KB latency is in us, lower better, in A.json in ns, lower better"},
        {Report("latency", "{\"sizes_kb\": [64, 128], \"pages\": \"small\", \"chains\": 1}",
                {{"latency", "\"size_kb\": 64", "ns", "higher", Runs(4)}}),
         "B.json: 64 KB latency is in ns, higher better, in A.json in ns, lower better"},
    };
    for (const auto& c : cases)
        ExpectRefused(good, c.b, c.error);
    // The order of the parameters' members is no difference.
    Comparison comparison;
    std::string error;
    EXPECT_TRUE(CompareReports(ParseReport(good),
                               ParseReport(Report("latency", "{\"chains\": 1, \"pages\": \"small\", \"sizes_kb\": [64, 128]}", {latency})),
                               "A.json", "B.json", comparison, error))
        << error;
}

TEST(CompareFiguresTest, FiguresOnlyOneReportHoldsAreNotes)
{
    const std::string where64 = "\"size_kb\": 64, \"chains\": 1";
    const std::string where128 = "\"size_kb\": 128, \"chains\": 1";
    const std::vector<Figure> a = {{"latency", where64, "ns", "lower", Runs(4)},
                                   {"latency", where128, "ns", "lower", Runs(8)},
                                   {"misses_in_flight", where128, "count", "higher", Runs(1)}};
    const std::vector<Figure> b = {{"latency", where64, "ns", "lower", Runs(4)},
                                   {"misses_in_flight", where64, "count", "higher", Runs(1)},
                                   {"latency", "\"size_kb\": 256, \"chains\": 1", "ns", "lower", Runs(9)},
                                   {"misses_in_flight", "\"size_kb\": 256, \"chains\": 1", "count", "higher", Runs(1)}};
    const Comparison c = Compare(Report("latency", "{}", a), Report("latency", "{}", b));
    EXPECT_EQ(Pairing(c), (std::vector<std::string>{"64 KB, chains 1: latency ns 1"}));
    // A whole measurement once; a figure beside others that pair by itself.
    EXPECT_EQ(c.notes, (std::vector<std::string>{"128 KB, chains 1: only in A",
                                                 "64 KB, chains 1 misses_in_flight: only in B",
                                                 "256 KB, chains 1: only in B"}));

    GroupedReports group;
    std::string error;
    const std::string ra = Report("latency", "{}", a), rb = Report("latency", "{}", b);
    ASSERT_TRUE(GroupReports({ParseReport(ra), ParseReport(ra), ParseReport(rb)}, {"1", "2", "3"}, group, error)) << error;
    ASSERT_EQ(group.measurements.size(), 1u);
    ASSERT_EQ(group.measurements[0].figures.size(), 1u);
    const GroupedFigure& latency = group.measurements[0].figures[0];
    EXPECT_EQ(latency.name, "latency");
    EXPECT_EQ(latency.unit, "ns");
    EXPECT_EQ(latency.better, Better::Lower);
    EXPECT_EQ(latency.values, (std::vector<double>{4, 4, 4}));
    EXPECT_EQ(group.notes, (std::vector<std::string>{"128 KB, chains 1: only in 2 of the 3 reports",
                                                     "64 KB, chains 1 misses_in_flight: only in 1 of the 3 reports",
                                                     "256 KB, chains 1: only in 1 of the 3 reports"}));
}

TEST(CompareFiguresTest, VerdictsAndTheGateFollowEachFiguresDirection)
{
    const std::string place = "\"delay_ns\": 0";
    // B: latency 20 % up (slower), load rate 20 % up (faster), the unjudged rate 50 % down.
    const Comparison compared = Compare(
        Report("loaded", "{}",
               {{"latency", place, "ns", "lower", FiveRuns(100)},
                {"load_rate", place, "MiB/s", "higher", FiveRuns(1000)},
                {"stored_rate", place, "MiB/s", "higher", FiveRuns(1000), false}}, 5),
        Report("loaded", "{}",
               {{"latency", place, "ns", "lower", FiveRuns(120)},
                {"load_rate", place, "MiB/s", "higher", FiveRuns(1200)},
                {"stored_rate", place, "MiB/s", "higher", FiveRuns(500), false}}, 5));
    Comparison c = compared;
    AddIntervals(c);
    ASSERT_EQ(c.measurements.size(), 1u);
    const std::vector<ComparedFigure>& f = c.measurements[0].figures;
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(VerdictName(f[0].verdict), std::string("slower"));
    EXPECT_EQ(VerdictName(f[1].verdict), std::string("faster"));
    EXPECT_EQ(VerdictName(f[2].verdict), std::string("slower"));
    EXPECT_NEAR(SpeedRatio(f[0]).ratio, 100.0 / 120, 1e-9) << "a latency's speed is A/B";

    const struct
    {
        double below;
        double above;
        std::vector<std::string> failures;  // each line's start and end (the interval between)
    } gates[] = {
        {0.95, 0, {"delay_ns 0 latency: speed 0.8333 (", ") lies below 0.9500"}},
        {0.80, 0, {}},
        {0, 1.1, {"delay_ns 0 load_rate: speed 1.2000 (", ") lies above 1.1000"}},
        {0.5, 1.5, {}},  // the stored rate's halving is left to the judged figures
    };
    for (const auto& g : gates) {
        RegressionGate gate;
        if (g.below > 0)
            gate.failBelow = g.below;
        if (g.above > 0)
            gate.failAbove = g.above;
        EXPECT_TRUE(GateCanJudge(c));
        const std::vector<std::string> failures = GateFailures(c, gate);
        ASSERT_EQ(failures.size() * 2, g.failures.size()) << g.below << " " << g.above;
        for (size_t i = 0; i < failures.size(); ++i) {
            EXPECT_EQ(failures[i].substr(0, g.failures[2 * i].size()), g.failures[2 * i]);
            EXPECT_EQ(failures[i].substr(failures[i].size() - g.failures[2 * i + 1].size()), g.failures[2 * i + 1]);
        }
    }

    // JUnit: a case per judged figure, failed as the gate fails it.
    RegressionGate gate;
    gate.failBelow = 0.95;
    const std::string xml = JunitXml(c, gate, {"a.json", ""}, {"b.json", ""});
    EXPECT_NE(xml.find("<testsuite name=\"tarvolen.loaded\" tests=\"2\" failures=\"1\" errors=\"0\" skipped=\"0\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase classname=\"tarvolen.loaded\" name=\"delay_ns 0/latency\">\n      <failure"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase classname=\"tarvolen.loaded\" name=\"delay_ns 0/load_rate\"/>"), std::string::npos);
    EXPECT_EQ(xml.find("stored_rate"), std::string::npos);

    // Too few runs: nothing the gate can judge.
    Comparison few = Compare(Report("loaded", "{}", {{"latency", place, "ns", "lower", Runs(100, 3)}}, 3),
                             Report("loaded", "{}", {{"latency", place, "ns", "lower", Runs(100, 3)}}, 3));
    AddIntervals(few);
    EXPECT_FALSE(GateCanJudge(few));
}

// A wide interval on either side of the threshold: a latency's interval [0.93, 1.10] is a speed
// of 1/1.10 to 1/0.93, and the gate must judge those ends, the low one first.
TEST(CompareFiguresTest, TheGateTurnsALatencysIntervalIntoSpeedEndToEnd)
{
    const auto figure = [](const std::string& name, Better better) {
        ComparedFigure f;
        f.name = name;
        f.unit = better == Better::Lower ? "ns" : "MiB/s";
        f.a = f.b = f.ratio = 1;
        f.better = better;
        f.interval.ratio = 1;
        f.interval.hasInterval = true;
        f.interval.low = 0.93;
        f.interval.high = 1.10;
        return f;
    };
    Comparison c;
    c.measurements.push_back({"delay_ns 0", {figure("latency", Better::Lower), figure("load_rate", Better::Higher)}});

    const struct
    {
        RegressionGate gate;  // --fail-below, --fail-above
        std::vector<std::string> failures;
    } gates[] = {
        {{0.95, {}}, {}},  // both straddle
        {{{}, 1.05}, {}},
        {{1.09, {}}, {"delay_ns 0 latency: speed 1.0000 (0.9091 to 1.0753) lies below 1.0900"}},
        {{{}, 0.92}, {"delay_ns 0 load_rate: speed 1.0000 (0.9300 to 1.1000) lies above 0.9200"}},
        {{{}, 0.90}, {"delay_ns 0 latency: speed 1.0000 (0.9091 to 1.0753) lies above 0.9000",
                      "delay_ns 0 load_rate: speed 1.0000 (0.9300 to 1.1000) lies above 0.9000"}},
    };
    for (const auto& g : gates)
        EXPECT_EQ(GateFailures(c, g.gate), g.failures)
            << g.gate.failBelow.value_or(0) << " " << g.gate.failAbove.value_or(0);
}

TEST(CompareFiguresTest, ReportsSavedBeforeFiguresPairWithNewOnes)
{
    const std::string parameters = "{\"l1_kb\": 16, \"l2_kb\": 128}";
    const std::string old = "{\"test\": \"cache\", \"parameters\": " + parameters +
                            ", \"runs\": 1, \"measurements\": [{\"median\": 100, \"precise_median\": 110},"
                            " {\"median\": 50, \"precise_median\": 55}]}";
    const std::string later = Report("cache", parameters,
                                     {{"rate", "\"measurement\": \"L1 stage\"", "MiB/s", "higher", Runs(100), false},
                                      {"precise_rate", "\"measurement\": \"L1 stage\"", "MiB/s", "higher", Runs(99)},
                                      {"precise_rate", "\"measurement\": \"main memory\"", "MiB/s", "higher", Runs(9)}});
    const Comparison c = Compare(old, later);
    EXPECT_EQ(Pairing(c), (std::vector<std::string>{"L1 stage: rate MiB/s 1 precise_rate MiB/s 0.9"}));
    EXPECT_EQ(c.notes, (std::vector<std::string>{"L2 stage: only in A", "main memory: only in B"}));
    EXPECT_FALSE(c.measurements[0].figures[0].judged);
    // Two of format 1 keep their own names.
    EXPECT_EQ(Pairing(Compare(old, old)),
              (std::vector<std::string>{"L1 stage: median MiB/s 1 precise_median MiB/s 1",
                                        "L2 stage: median MiB/s 1 precise_median MiB/s 1"}));
}

TEST(CompareFiguresTest, TheOverlayHasAPanelPerJudgedFigure)
{
    const auto report = [](double scale) {
        return ParseReport(Report("numa", "{}",
                            {{"latency", "\"cpu_node\": 0, \"memory_node\": 0", "ns", "lower", Runs(90 * scale)},
                             {"read_rate", "\"cpu_node\": 0, \"memory_node\": 0", "MiB/s", "higher", Runs(9000 * scale)},
                             {"stored", "\"cpu_node\": 0, \"memory_node\": 0", "MiB/s", "higher", Runs(1), false},
                             {"latency", "\"cpu_node\": 0, \"memory_node\": 1", "ns", "lower", Runs(140 * scale)}}));
    };
    const std::vector<ReportValue> reports = {report(1), report(2), report(4)};
    GroupedReports grouped;
    std::string error;
    ASSERT_TRUE(GroupReports(reports, {"1", "2", "3"}, grouped, error)) << error;
    const OverlayData data = OverlayDataOf(reports, grouped, {"one", "two", "four"});
    EXPECT_FALSE(data.scan);
    EXPECT_EQ(data.unit, "latency (ns)");
    EXPECT_EQ(data.barNames, (std::vector<std::string>{"cpu_node 0, memory_node 0", "cpu_node 0, memory_node 1"}));
    ASSERT_EQ(data.series.size(), 3u);
    EXPECT_EQ(data.series[2].label, "four");
    EXPECT_EQ(data.series[2].bars, (std::vector<double>{360, 560}));
    ASSERT_EQ(data.panels.size(), 1u) << "the unjudged figure has none";
    EXPECT_EQ(data.panels[0].unit, "read_rate (MiB/s)");
    EXPECT_EQ(data.panels[0].barNames, (std::vector<std::string>{"cpu_node 0, memory_node 0"}));
    EXPECT_EQ(data.panels[0].bars, (std::vector<std::vector<double>>{{9000}, {18000}, {36000}}));
}

TEST(CompareFiguresTest, TheOutlierRuleNamesTheFiguresJudgedOnTheirValues)
{
    // No report that is read holds a figure of 0 or below: one built here shows what is said then.
    const auto ruleWith = [](const std::vector<double>& misses) {
        GroupedReports grouped;
        grouped.test = "latency";
        grouped.runs = {1, 1, 1};
        grouped.measurements = {{"64 KB", {{"latency", "ns", Better::Lower, true, {4, 4.1, 3.9}},
                                           {"misses_in_flight", "count", Better::Higher, true, misses}}}};
        return OutlierRuleText(CompareGroup(grouped, {"1", "2", "3"}));
    };
    const std::string rule = "beyond 3 scaled median absolute deviations of the logarithm from the group's median";
    EXPECT_EQ(ruleWith({2, 2.5, 3}), rule);
    EXPECT_EQ(ruleWith({0, 2.5, 3}), rule + "; of the values in the 1 figure with one of 0 or below");
}

}  // namespace
