// The JSON Lines of a hand-made record: a line per figure and run, labels as texts, the
// parameters flattened, hostile texts escaped, missing runs left out.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "report/JsonLinesWriter.h"
#include "report/ReportFields.h"

namespace {

// Stands for a run whose figure was not measured; the writer is expected to give it no line.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returns a fresh record by value, so a test may strip or change its copy without touching the
// others.
ResultRecord SampleRecord()
{
    ResultRecord record;
    record.test = "bandwidth";
    record.runs = 3;
    // One parameter of each shape to flatten: the list becomes "16,32", the nested object becomes
    // "placement.policy", and the null node gets no label at all.
    record.parameters = ReportValue::Object()
                            .Add("kernel", ReportValue::Text("every"))  // the figure's wins
                            .Add("threads", ReportValue::Whole(4))
                            .Add("peak", ReportValue::Bool(true))
                            .Add("sizes_kb", ReportValue::Numbers({16, 32}, 0))
                            .Add("placement", ReportValue::Object().Add("policy", ReportValue::Text("spread")))
                            .Add("node", ReportValue::Null());
    ResultFigure rate;
    rate.name = "rate";
    // A quote, a backslash and a newline must come out escaped, while the two UTF-8 bytes C5 91
    // must pass through unchanged.
    rate.labels = {FigureLabel::Text("kernel", "r\"e\\a\nd \xC5\x91"), FigureLabel::Whole("size_kb", 32)};
    // The gap is in the middle so that run numbers are seen to come from the position: the lines
    // are for runs 1 and 3, not 1 and 2.
    rate.runs = {100.5, kNaN, 300.25};
    ResultFigure latency;
    latency.name = "latency";
    latency.unit = FigureUnit::Nanoseconds;
    latency.runs = {kNaN};
    record.figures = {rate, latency};
    record.machine = ReportValue::Object()
                         .Add(field::kCpuModel, ReportValue::Text("Chip"))
                         .Add(field::kStartedUtc, ReportValue::Text("2027-01-04T07:00:00Z"));
    return record;
}

TEST(JsonLinesWriterTest, ALinePerFigureAndMeasuredRunInTheFiguresOwnUnit)
{
    // The order is part of the check: the figure's labels, test, run, machine, then parameters.
    // Numbers are quoted here, and '%' holds the place of the run number, so no label text before
    // it may contain one.
    const std::string labels =
        "\"kernel\": \"r\\\"e\\\\a\\nd \xC5\x91\", \"size_kb\": \"32\", \"test\": \"bandwidth\", "
        "\"run\": \"%\", \"cpu_model\": \"Chip\", \"threads\": \"4\", \"peak\": \"true\", "
        "\"sizes_kb\": \"16,32\", \"placement.policy\": \"spread\"";
    const auto line = [&](const char* value, const char* run) {
        std::string withRun = labels;
        withRun.replace(withRun.find('%'), 1, run);
        return std::string("{\"metric\": \"tarvolen_bandwidth_rate\", \"value\": ") + value +
               ", \"unit\": \"MiB/s\", \"labels\": {" + withRun +
               "}, \"timestamp\": \"2027-01-04T07:00:00Z\"}\n";
    };
    // Run 2 missed the rate, and the latency was missed in its only run: no line for either.
    EXPECT_EQ(RenderJsonLines(SampleRecord()), line("100.5", "1") + line("300.25", "3"));
}

TEST(JsonLinesWriterTest, WithoutAMachineTheTimestampIsNullAndNoMachineLabels)
{
    ResultRecord record = SampleRecord();
    record.machine = ReportValue::Null();
    record.parameters = ReportValue::Object();
    // Drops the latency figure, leaving a single line to compare.
    record.figures.resize(1);
    record.figures[0].labels.clear();
    record.figures[0].runs = {1e-7};
    EXPECT_EQ(RenderJsonLines(record),
              "{\"metric\": \"tarvolen_bandwidth_rate\", \"value\": 1e-07, \"unit\": \"MiB/s\", "
              "\"labels\": {\"test\": \"bandwidth\", \"run\": \"1\"}, \"timestamp\": null}\n");
}

// Terminal controls in a label stay escaped, so a line never breaks or acts on a terminal.
TEST(JsonLinesWriterTest, ControlCharactersStayOnTheirLine)
{
    ResultRecord record;
    record.test = "t\x1b[2J\r\n";
    ResultFigure figure;
    figure.name = "x";
    figure.runs = {1};
    record.figures = {figure};
    const std::string text = RenderJsonLines(record);
    // The first newline found is the last character, so the whole record is one line.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_NE(text.find("\"test\": \"t\\u001b[2J\\r\\n\""), std::string::npos) << text;
    // In the metric name ESC, '[', CR and LF each turn into '_'. The third underscore before x is
    // the separator between test and figure.
    EXPECT_NE(text.find("\"metric\": \"tarvolen_t__2J___x\""), std::string::npos) << text;
}

}  // namespace
