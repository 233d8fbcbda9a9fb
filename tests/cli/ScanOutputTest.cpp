// What a scan writes: its three formats (the JSON read back with the runner's own reader),
// the chart's layout, and the SVG text it is written as.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/chart/ScanChart.h"
#include "cli/chart/SvgDocument.h"
#include "cli/scan/ScanFormats.h"
#include "report/JsonReader.h"

namespace {

// Three sizes, two runs each; one level beside a reported size, one without.
ScanReport Fixture()
{
    // The thread count is not set here, so the "threads 1" expected in the JSON and the text
    // header is the default of ScanReport.
    ScanReport report;
    report.fromKB = 16;
    report.toKB = 64;
    report.stepsPerDoubling = 1;
    report.runs = 2;
    const uint32_t sizes[] = {16, 32, 64};
    for (int i = 0; i < 3; ++i) {
        ScanPoint point;
        point.sizeKB = sizes[i];
        // 4 × size KB a repeat: 1000 repeats of 16 KB = 62.5 MB in 25 ms = 2500 MB/s.
        point.copyRepeats = {1000, 1000};
        // Times double with the size, so the rates stay the same: 32 KB is 125 MB in 50 ms, again
        // 2500 MB/s. The second run takes twice as long and gives 1250, which makes the median
        // 1875 at all three sizes.
        point.copyNs = {25000000ull << i, 50000000ull << i};
        point.loads = {1000000, 1000000};
        // Over a million loads these are 2, 4 and 6 ns a load in the first run and double that in
        // the second, so the medians are 3, 6 and 9 ns. The values are set by hand; the
        // expectations below depend on them.
        point.chaseNs = {2000000ull * (i + 1), 4000000ull * (i + 1)};
        report.points.push_back(point);
    }
    report.levels.push_back({1, 32, 48, 3.0, 2000.0});
    // The 0 stands for a level with no reported size and the NaN for a rate that is not known. The
    // JSON must write both as null, the text as "none" and "-".
    report.levels.push_back({2, 64, 0, 6.0, std::nan("")});
    report.reportedSource = "CPUID leaf 4";
    // The quotes make the warning a test of escaping: it has to survive being written as JSON and
    // read back.
    report.warnings = {"a \"quoted\" warning"};
    return report;
}

TEST(ScanFormatsTest, JsonHoldsMediansRunsAndLevels)
{
    ReportValue doc;
    std::string error;
    ASSERT_TRUE(ReadJson(RenderScanJson(Fixture()), doc, error)) << error;
    EXPECT_EQ(doc.Find("test")->text, "scan");
    // The compact form is compared as a whole string, so the names, the order and the absence of
    // further members are all pinned.
    EXPECT_EQ(WriteJson(*doc.Find("parameters"), false),
              "{\"from_kb\":16,\"to_kb\":64,\"steps_per_doubling\":1,\"threads\":1}");
    EXPECT_EQ(doc.Find("runs")->number, 2);
    const ReportValue& points = *doc.Find("points");
    ASSERT_EQ(points.items.size(), 3u);
    const ReportValue& first = points.items[0];
    EXPECT_EQ(first.Find("size_kb")->number, 16);
    EXPECT_DOUBLE_EQ(first.Find("copy_mb_s")->number, 1875);  // median of 2500 and 1250
    EXPECT_DOUBLE_EQ(first.Find("latency_ns")->number, 3);    // of 2 and 4
    EXPECT_EQ(WriteJson(*first.Find("copy_mb_s_runs"), false), "[2500,1250]");
    EXPECT_EQ(WriteJson(*first.Find("copy_repeats"), false), "[1000,1000]");
    // The record holds nanoseconds and the JSON microseconds: 25000000 ns is written as 25000.
    EXPECT_EQ(WriteJson(*first.Find("copy_us"), false), "[25000,50000]");
    EXPECT_EQ(WriteJson(*first.Find("loads"), false), "[1000000,1000000]");
    EXPECT_EQ(WriteJson(*first.Find("latency_us"), false), "[2000,4000]");
    EXPECT_EQ(WriteJson(*doc.Find("levels"), false),
              "[{\"level\":1,\"measured_kb\":32,\"reported_kb\":48,\"latency_ns\":3,\"copy_mb_s\":2000},"
              "{\"level\":2,\"measured_kb\":64,\"reported_kb\":null,\"latency_ns\":6,\"copy_mb_s\":null}]");
    EXPECT_EQ(doc.Find("reported_source")->text, "CPUID leaf 4");
    EXPECT_EQ(doc.Find("warnings")->items[0].text, "a \"quoted\" warning");
}

// The CSV is compared whole, so a change of column order or of decimals fails here. The text is
// checked by pieces, with the column padding part of the piece for the 32 KB line.
TEST(ScanFormatsTest, CsvHasAColumnPerRunAndTextALinePerSize)
{
    const std::string csv = RenderScanCsv(Fixture());
    EXPECT_EQ(csv,
              "size_kb,copy_mb_s,latency_ns,copy_mb_s_1,copy_mb_s_2,latency_ns_1,latency_ns_2\n"
              "16,1875.000,3.000,2500.000,1250.000,2.000,4.000\n"
              "32,1875.000,6.000,2500.000,1250.000,4.000,8.000\n"
              "64,1875.000,9.000,2500.000,1250.000,6.000,12.000\n");

    const std::string text = RenderScanText(Fixture());
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "test: scan (from_kb 16, to_kb 64, steps_per_doubling 1, threads 1), 2 runs (medians)");
    EXPECT_NE(text.find("          32       1875.000          6.000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  L1: measured 32 KB, reported 48 KB, latency 3.000 ns, copy 2000.000 MB/s\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("  L2: measured 64 KB, reported none, latency 6.000 ns, copy - MB/s\n"),
              std::string::npos) << text;

    // A scan with no points, levels or source must still give JSON that parses and a text that
    // says so, instead of failing on the empty lists.
    ScanReport empty = Fixture();
    empty.points.clear();
    empty.levels.clear();
    empty.reportedSource.clear();
    ReportValue doc;
    std::string error;
    EXPECT_TRUE(ReadJson(RenderScanJson(empty), doc, error)) << error;
    EXPECT_NE(RenderScanText(empty).find("the processor reports no sizes): none seen"), std::string::npos);
}

TEST(ScanChartTest, LayoutMapsSizesRatesAndLatencies)
{
    // The margins are 64 left, 56 right, 64 above and 44 below, which leaves a plot of 520 by 292
    // pixels, from x 64 to 584 and from y 64 to 356. The SVG test relies on the same numbers.
    const ScanChartLayout c = LayOutScanChart(Fixture(), 640, 400);
    EXPECT_EQ(c.left, 64);
    EXPECT_EQ(c.right, 640 - 56);
    EXPECT_EQ(c.top, 64);
    EXPECT_EQ(c.bottom, 400 - 44);
    // The size axis spans the sizes measured, logarithmically: 32 KB sits in the middle.
    EXPECT_DOUBLE_EQ(c.X(16), c.left);
    EXPECT_DOUBLE_EQ(c.X(64), c.right);
    // 32 KB is one doubling of the two between 16 and 64, so it falls at 64 + 520 / 2 = 324.
    EXPECT_DOUBLE_EQ(c.X(32), (c.left + c.right) / 2);
    ASSERT_EQ(c.sizeTicks.size(), 3u);
    EXPECT_EQ(c.sizeTicks[0].label, "16K");
    EXPECT_EQ(c.sizeTicks[2].label, "64K");
    // Bandwidth from 0 to a round top (1875 in steps of 500: 2000).
    EXPECT_EQ(c.maxMBs, 2000);
    // SVG's y grows downwards, so zero lies at the larger coordinate, the bottom, and the highest
    // rate at the top.
    EXPECT_DOUBLE_EQ(c.YCopy(0), c.bottom);
    EXPECT_DOUBLE_EQ(c.YCopy(2000), c.top);
    // The ticks are 0, 500, 1000, 1500 and 2000, with both ends of the axis counted.
    ASSERT_EQ(c.copyTicks.size(), 5u);
    EXPECT_EQ(c.copyTicks.back().label, "2000");
    // Latency in whole decades around 3 to 9 ns.
    EXPECT_EQ(c.minNs, 1);
    EXPECT_EQ(c.maxNs, 10);
    // The latency axis is logarithmic and therefore starts at a whole decade above zero, not at 0
    // as the bandwidth axis does.
    EXPECT_DOUBLE_EQ(c.YLatency(1), c.bottom);
    EXPECT_DOUBLE_EQ(c.YLatency(10), c.top);
    ASSERT_EQ(c.latencyTicks.size(), 4u);  // 1, 2, 5, 10
    EXPECT_EQ(c.latencyTicks[2].label, "5");
    // One point per size on each line.
    ASSERT_EQ(c.copyLine.size(), 3u);
    EXPECT_DOUBLE_EQ(c.copyLine[1].x, c.X(32));
    // The line is drawn through the medians and not the single runs: 1875 of 2000 puts it at 356 -
    // 292 × 0.9375 = 82.25.
    EXPECT_DOUBLE_EQ(c.copyLine[1].y, c.YCopy(1875));
    ASSERT_EQ(c.latencyLine.size(), 3u);
    EXPECT_DOUBLE_EQ(c.latencyLine[2].y, c.YLatency(9));
    // Both measured levels are marked, labels left of their lines; of the reported sizes only
    // the 48 KB (the other level reports none), its label right of the line.
    ASSERT_EQ(c.measured.size(), 2u);
    EXPECT_EQ(c.measured[0].label, "L1 32K");
    EXPECT_TRUE(c.measured[0].labelLeft);
    ASSERT_EQ(c.reported.size(), 1u);
    EXPECT_EQ(c.reported[0].label, "L1 48K");
    EXPECT_FALSE(c.reported[0].labelLeft);
    // 48 KB was not measured, so its mark is placed by the axis itself: log2(48 / 16) / 2 is about
    // 0.79 of the width, near x 476.
    EXPECT_DOUBLE_EQ(c.reported[0].x, c.X(48));
}

TEST(ScanChartTest, SizeLabelsThinOutAndSmallChartsStayWithinTheCanvas)
{
    ScanReport wide = Fixture();
    wide.fromKB = 4;
    wide.toKB = 524288;
    // The three fixture sizes are stretched to 4 KB, 1 MB and 512 MB. That is 17 doublings, hence
    // the 18 ticks expected below, although just three sizes were measured.
    for (ScanPoint& point : wide.points)
        point.sizeKB = point.sizeKB == 16 ? 4 : point.sizeKB == 32 ? 1024 : 524288;
    wide.levels.clear();
    for (int width : {200, 640, 8000}) {
        const ScanChartLayout c = LayOutScanChart(wide, width, 200);
        ASSERT_EQ(c.sizeTicks.size(), 18u) << width;  // 4K .. 512M
        // Starts far to the left so that the first label passes the distance check whatever its
        // position.
        double lastLabelled = -1e9;
        for (const ChartTick& tick : c.sizeTicks) {
            // The tolerance allows for rounding in the logarithms, which can put an end tick a
            // hair outside the plot.
            EXPECT_GE(tick.position, c.left - 1e-9);
            EXPECT_LE(tick.position, c.right + 1e-9);
            if (tick.label.empty())
                continue;
            // Ticks stay when their labels are dropped, and labels need 40 pixels between them.
            // With the margins above, a 640 pixel chart has 520 / 17, about 31 pixels, per
            // doubling, so two neighbours cannot both be labelled.
            EXPECT_GE(tick.position - lastLabelled, 40) << width;
            lastLabelled = tick.position;
        }
        if (width == 8000) {
            EXPECT_EQ(c.sizeTicks.back().label, "512M");
        }
    }
}

TEST(ScanChartTest, DegenerateReportsStillLayOut)
{
    ScanReport one = Fixture();
    // With one size the axis has no logarithmic span to divide by, and the point goes to the
    // middle. The report still says 16 to 64 KB, so this also shows that the axis follows the
    // points and not the requested range.
    one.points.resize(1);
    const ScanChartLayout single = LayOutScanChart(one, 640, 400);
    EXPECT_DOUBLE_EQ(single.X(16), (single.left + single.right) / 2);

    ScanReport none = Fixture();
    none.points.clear();
    const ScanChartLayout empty = LayOutScanChart(none, 640, 400);
    EXPECT_TRUE(empty.copyLine.empty());
    // Without points there is no maximum to scale by, yet both axes need a range that is not
    // empty, or positions could not be worked out from it.
    EXPECT_GT(empty.maxMBs, 0);
    EXPECT_LT(empty.minNs, empty.maxNs);
    EXPECT_NE(ScanChartSvg(empty).find("</svg>"), std::string::npos);
}

TEST(ScanChartTest, SvgCarriesTheLayout)
{
    const ScanChartLayout c = LayOutScanChart(Fixture(), 640, 400);
    const std::string svg = ScanChartSvg(c);
    // Searching backwards from position 0 can match just at the start, so this tests that the text
    // begins with the declaration and the root element.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"640\" height=\"400\" viewBox=\"0 0 640 400\"",
                        0),
              0u);
    EXPECT_NE(svg.find("<rect id=\"plot\" x=\"64\" y=\"64\" width=\"520\" height=\"292\""), std::string::npos);
    // The space at the end matters: it shows that another point follows the first in the list.
    const std::string copyLine = "<polyline id=\"copy-line\" points=\"" + SvgNumber(c.copyLine[0].x) + "," +
                                 SvgNumber(c.copyLine[0].y) + " ";
    EXPECT_NE(svg.find(copyLine), std::string::npos) << copyLine;
    for (const char* part : {"id=\"latency-line\"", "id=\"legend-copy\"", "id=\"legend-latency\"",
                             ">L1 32K</text>", ">L1 48K</text>", ">16K</text>", ">2000</text>"})
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    // Seven characters are "</svg>" and the final line break, so nothing may come after the root
    // element.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(SvgDocumentTest, TextsAreEscapedAndValidUtf8)
{
    // The string with a NUL is given its length, since the plain constructor would stop at that
    // byte. Its expected text is split before "bell" because the hex escape would otherwise take
    // in the b and e as digits. Broken UTF-8 is replaced byte by byte, so the two bytes of an
    // overlong form give two marks, while a well-formed but forbidden U+FFFE gives one.
    const struct
    {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
        {"\xC3\x81tvitel \xC5\x91 \xC5\xB1", "\xC3\x81tvitel \xC5\x91 \xC5\xB1"},  // UTF-8 bytes
        {"tab\tand\nline", "tab\tand\nline"},
        // What XML 1.0 does not allow becomes U+FFFD, each character one.
        {std::string("nul\0bell\a", 9), "nul\xEF\xBF\xBD" "bell\xEF\xBF\xBD"},
        {"esc \x1b[2J del \x7f", "esc \xEF\xBF\xBD[2J del \x7f"},
        {"fffe \xEF\xBF\xBE ffff \xEF\xBF\xBF", "fffe \xEF\xBF\xBD ffff \xEF\xBF\xBD"},
        // The allowed edges stay: U+D7FF, U+E000, U+FFFD, U+10000 and U+10FFFF.
        {"\xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBD \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF",
         "\xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBD \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF"},
        {"cut \xC5", "cut \xEF\xBF\xBD"},
        {"stray \x80 byte", "stray \xEF\xBF\xBD byte"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"four \xF0\x9F\x98\x80", "four \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlText(c.in), c.out) << c.in;

    SvgDocument svg(200, 100);
    // The last argument turns the text a quarter to the left about its own anchor point, hence the
    // 10 and 20 repeated in the transform. The call also shows that Text escapes what it is given.
    svg.Text({10, 20}, "<L1 & \"L2\">", 11, SvgDocument::Anchor::Middle, "#000", true);
    EXPECT_NE(svg.Render().find("<text x=\"10\" y=\"20\" font-size=\"11\" text-anchor=\"middle\" fill=\"#000\" "
                                "transform=\"rotate(-90 10 20)\">&lt;L1 &amp; &quot;L2&quot;&gt;</text>"),
              std::string::npos)
        << svg.Render();
}

TEST(SvgDocumentTest, NumbersHaveAtMostTwoDecimals)
{
    // 1.005 gives "1" because the nearest double lies just below it and rounds to 1.00, whose
    // zeros are then dropped. A small negative must not become "-0", and NaN and infinity become 0
    // because an SVG attribute has no number for them.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0, "0"}, {300, "300"}, {12.5, "12.5"}, {1.005, "1"}, {-0.25, "-0.25"},
                 {-0.001, "0"}, {2.999, "3"}, {NAN, "0"}, {INFINITY, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(SvgNumber(c.value), c.text) << c.value;
}

}  // namespace
