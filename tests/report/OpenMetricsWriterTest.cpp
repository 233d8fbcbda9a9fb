// The OpenMetrics text of a hand-made record: families, base units, escaped labels, mapped
// names, missing runs, the info and start-time gauges.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "report/MetricFields.h"
#include "report/OpenMetricsWriter.h"
#include "report/ReportFields.h"

namespace {

// Compares the text RenderOpenMetrics makes of a result record with the exact output expected, and
// runs OpenMetricsLabelValue, MetricName and UtcSeconds over tables of input and result. Figure
// builds single figures, SampleRecord gathers them and passes the record through Machine, and the
// first test checks the whole text. The name test builds its own record without Machine, which
// shows what is left out when there is no machine section.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

ResultFigure Figure(const std::string& name, FigureUnit unit, std::vector<FigureLabel> labels,
                    std::vector<double> runs)
{
    ResultFigure figure;
    figure.name = name;
    figure.unit = unit;
    figure.labels = std::move(labels);
    figure.runs = std::move(runs);
    return figure;
}

ResultRecord Machine(ResultRecord record)
{
    // The null OS must leave no trace: tarvolen_info is expected without a label for it, not with
    // an empty one. The quotes and backslash in the CPU model make the full rendering escape
    // something too.
    record.machine = ReportValue::Object()
                         .Add(field::kCpuModel, ReportValue::Text("Chip \"X\" \\ 9"))
                         .Add(field::kOs, ReportValue::Null())
                         .Add(field::kKernel, ReportValue::Text("Linux 6.1"))
                         .Add(field::kProgramVersion, ReportValue::Text("1.2.3"))
                         .Add(field::kStartedUtc, ReportValue::Text("2027-01-04T07:00:00Z"));
    return record;
}

ResultRecord SampleRecord()
{
    ResultRecord record;
    record.test = "bandwidth";
    // The HELP lines quote this number, not the length of a run list: the in-flight figure has one
    // run and its line still says "of 3".
    record.runs = 3;
    // The two rates share a name, so they must land in one family under a single header. The first
    // has a missing run: the median of 1 and 3 is 2, and 2 times 1048576 gives 2097152, the same
    // as three runs of 2. The last figure has no measured run and must yield no family at all.
    record.figures = {
        Figure("rate", FigureUnit::MibPerSecond,
               {FigureLabel::Text("kernel", "read-256"), FigureLabel::Whole("size_kb", 32)},
               {1, kNaN, 3}),
        Figure("rate", FigureUnit::MibPerSecond,
               {FigureLabel::Text("kernel", "copy"), FigureLabel::Whole("size_kb", 64)}, {2, 2, 2}),
        Figure("latency", FigureUnit::Nanoseconds, {}, {4, 5.123, 6}),
        Figure("misses in-flight", FigureUnit::Count, {FigureLabel::Whole("chains", 8)}, {7.5}),
        Figure("gone", FigureUnit::Microseconds, {}, {kNaN, kNaN}),
    };
    return Machine(record);
}

TEST(OpenMetricsWriterTest, OneGaugeFamilyPerFigureNameWithTheMediansInBaseUnits)
{
    // Comparing the whole text also fixes the order of the families, the absence of a UNIT line
    // for the count and the info gauge, and the closing EOF line.
    EXPECT_EQ(RenderOpenMetrics(SampleRecord()),
              "# TYPE tarvolen_bandwidth_rate_bytes_per_second gauge\n"
              "# UNIT tarvolen_bandwidth_rate_bytes_per_second bytes_per_second\n"
              "# HELP tarvolen_bandwidth_rate_bytes_per_second Tarvolen bandwidth rate: the median "
              "of the runs that measured it (of 3), in bytes per second (MiB/s times 2^20)\n"
              "tarvolen_bandwidth_rate_bytes_per_second{kernel=\"read-256\",size_kb=\"32\"} 2097152\n"
              "tarvolen_bandwidth_rate_bytes_per_second{kernel=\"copy\",size_kb=\"64\"} 2097152\n"
              "# TYPE tarvolen_bandwidth_latency_seconds gauge\n"
              "# UNIT tarvolen_bandwidth_latency_seconds seconds\n"
              "# HELP tarvolen_bandwidth_latency_seconds Tarvolen bandwidth latency: the median of "
              "the runs that measured it (of 3), in seconds (measured in ns)\n"
              // 5.123 ns as the decimal it was, not the binary remainder of a division.
              "tarvolen_bandwidth_latency_seconds 5.123e-09\n"
              "# TYPE tarvolen_bandwidth_misses_in_flight gauge\n"
              "# HELP tarvolen_bandwidth_misses_in_flight Tarvolen bandwidth misses_in_flight: the "
              "median of the runs that measured it (of 3), as a plain count\n"
              "tarvolen_bandwidth_misses_in_flight{chains=\"8\"} 7.5\n"
              "# TYPE tarvolen_info gauge\n"
              "# HELP tarvolen_info The Tarvolen version and machine the figures come from\n"
              "tarvolen_info{test=\"bandwidth\",version=\"1.2.3\",cpu_model=\"Chip \\\"X\\\" \\\\ 9\","
              "kernel=\"Linux 6.1\"} 1\n"
              "# TYPE tarvolen_bandwidth_last_run_timestamp_seconds gauge\n"
              "# UNIT tarvolen_bandwidth_last_run_timestamp_seconds seconds\n"
              "# HELP tarvolen_bandwidth_last_run_timestamp_seconds When the last run of the test "
              "started, in seconds since 1970 UTC\n"
              "tarvolen_bandwidth_last_run_timestamp_seconds 1799046000\n"
              "# EOF\n");
}

// Label values arrive from report files and the command line and leave for a terminal.
TEST(OpenMetricsWriterTest, LabelValuesEscapedAndTerminalControlsReplaced)
{
    // Replacement goes by character, not by byte: the two bytes of the C1 control and the three of
    // the override each become one U+FFFD. A newline is escaped, while carriage return and tab are
    // replaced.
    const struct { const char* value; const char* written; } cases[] = {
        {"plain", "plain"},
        {"a\"b", "a\\\"b"},
        {"back\\slash", "back\\\\slash"},
        {"two\nlines", "two\\nlines"},
        {"\xC5\x91 \xE6\x97\xA5\xE6\x9C\xAC", "\xC5\x91 \xE6\x97\xA5\xE6\x9C\xAC"},  // UTF-8 passes
        {"\x1b[2J\r\t", "\xEF\xBF\xBD[2J\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC2\x9b\xE2\x80\xAEx", "\xEF\xBF\xBD\xEF\xBF\xBDx"},  // C1, bidirectional override
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenMetricsLabelValue(c.value), c.written) << c.value;
}

TEST(OpenMetricsWriterTest, NamesMappedToWhatTheFormatAccepts)
{
    // Names are mapped byte by byte, unlike label values: the two bytes C5 91 give two
    // underscores. A digit is replaced only in first place.
    const struct { const char* text; const char* name; } cases[] = {
        {"size_kb", "size_kb"},
        {"Size-KB", "Size_KB"},
        {"9lives", "_lives"},
        {"a9", "a9"},
        {"\xC5\x91", "__"},
        {"a{b}=\"c\"", "a_b___c_"},
        {"", "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetricName(c.text), c.name) << c.text;

    ResultRecord record;
    record.test = "my test";
    // Three of the labels map to a_b. The first in the list keeps the bare name, so even the one
    // spelled a_b from the start becomes a_b_2.
    record.figures = {Figure("x.y", FigureUnit::Ratio,
                             {FigureLabel::Whole("a-b", 1), FigureLabel::Whole("a_b", 2),
                              FigureLabel::Whole("a b", 3), FigureLabel::Whole("test", 4)},
                             {1})};
    const std::string text = RenderOpenMetrics(record);
    // A name met twice after mapping would make the sample invalid: each stays apart.
    EXPECT_NE(text.find("\ntarvolen_my_test_x_y_ratio{a_b=\"1\",a_b_2=\"2\",a_b_3=\"3\",test=\"4\"} 1\n"),
              std::string::npos)
        << text;
    // The info gauge is still written, with the test label alone. As a label value the test name
    // keeps its space, while the metric name has my_test.
    EXPECT_NE(text.find("tarvolen_info{test=\"my test\"} 1\n"), std::string::npos) << text;
    // Without a machine section there is no start time to give.
    EXPECT_EQ(text.find("last_run_timestamp"), std::string::npos) << text;
}

TEST(OpenMetricsWriterTest, StartTimesReadOnlyWhenTheyAreRealUtcTimes)
{
    // The second before 1970 gives -1, so success shows only in the returned bool, not in the sign
    // of the seconds. An offset such as +01:00 is refused, not converted.
    const struct { const char* iso; bool read; int64_t seconds; } cases[] = {
        {"1970-01-01T00:00:00Z", true, 0},
        {"2027-01-04T07:00:00Z", true, 1799046000},
        {"2024-02-29T23:59:59Z", true, 1709251199},
        {"1969-12-31T23:59:59Z", true, -1},
        {"2023-02-29T00:00:00Z", false, 0},
        {"2027-13-01T00:00:00Z", false, 0},
        {"2027-01-04T24:00:00Z", false, 0},
        {"2027-01-04 07:00:00Z", false, 0},
        {"2027-01-04T07:00:00", false, 0},
        {"2027-01-04T07:00:00+01:00", false, 0},
        {"2027-01-0xT07:00:00Z", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // Differs from every number in the table, including the 0 of the refused rows, so a write
        // on refusal would show.
        int64_t seconds = 12345;
        EXPECT_EQ(UtcSeconds(c.iso, seconds), c.read) << c.iso;
        EXPECT_EQ(seconds, c.read ? c.seconds : 12345) << c.iso;  // untouched when refused
    }
}

}  // namespace
