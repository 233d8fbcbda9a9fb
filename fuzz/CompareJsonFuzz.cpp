// Fuzz target: the JSON reader and comparison of tarvolen-cli compare, which read files that
// come from elsewhere, and the metric views of the records read back; the corpus holds a
// report of every kind. Input: document A, optionally a zero byte and document B (without one,
// A is compared with itself).
#include <cmath>
#include <cstdint>
#include <string>

#include "cli/compare/CompareFormats.h"
#include "cli/compare/CompareGate.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/FigureRange.h"
#include "cli/compare/GroupFormats.h"
#include "cli/compare/ReportMachine.h"
#include "cli/report/HtmlPage.h"
#include "fuzz/FuzzInput.h"
#include "report/JsonLinesWriter.h"
#include "report/JsonReader.h"
#include "report/JsonWriter.h"
#include "report/OpenMetricsWriter.h"
#include "report/ResultReader.h"

namespace {

// What a refusal looks like: one line saying where and what.
void CheckRefusal(const std::string& error)
{
    FUZZ_CHECK(error.compare(0, 5, "line ") == 0);
    FUZZ_CHECK(error.find('\n') == std::string::npos);
}

// Text for a terminal: no control character but the line break, no DEL, no C1 (C2 80..9F).
bool IsTerminalSafe(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F))
            return false;
    }
    return true;
}

// Text XML 1.0 takes: no control character but tab and the line breaks, no U+FFFE or U+FFFF.
bool IsXmlSafe(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        if (c == 0xEF && text.compare(i + 1, 1, "\xBF") == 0 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 2]) >= 0xBE)
            return false;
    }
    return true;
}

// A document read is written back and read again to the same value. Then the checks the
// reports' loader makes before anything reads a report: true when it would go on.
bool ReadAndRoundTrip(const std::string& text, ReportValue& value)
{
    std::string error;
    if (!ReadJson(text, value, error)) {
        CheckRefusal(error);
        return false;
    }
    FUZZ_CHECK(error.empty());
    const std::string written = WriteJson(value, false);
    // A report copies parts of a value read into its own output as they are.
    FUZZ_CHECK(WriteJsonValue(value) == written);
    ReportValue again;
    FUZZ_CHECK(ReadJson(written, again, error));
    FUZZ_CHECK(WriteJson(again, false) == written);
    FUZZ_CHECK(WriteJson(again, true) == WriteJson(value, true));
    if (!CheckLoadedReport(value, "A", error)) {
        FUZZ_CHECK(error.compare(0, 3, "A: ") == 0 && error.find('\n') == std::string::npos);
        return false;
    }
    return true;
}

void CheckComparison(const ReportValue& a, const ReportValue& b, bool same)
{
    Comparison comparison;
    std::string error;
    if (!CompareReports(a, b, "A", "B", comparison, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return;
    }
    FUZZ_CHECK(comparison.runsA >= 1 && comparison.runsB >= 1);
    for (const ComparedMeasurement& m : comparison.measurements) {
        FUZZ_CHECK(!m.name.empty());
        for (const ComparedFigure& f : m.figures) {
            FUZZ_CHECK(std::isnan(f.ratio) || (std::isfinite(f.ratio) && f.ratio >= 0));
            // A report compared with itself: every figure that has a ratio has 1.
            if (same)
                FUZZ_CHECK(std::isnan(f.ratio) || f.ratio == 1.0);
        }
    }
    if (same)
        FUZZ_CHECK(comparison.notes.empty());
    // The runs' intervals, the machines and the gate, on whatever the documents hold.
    comparison.machineDifferences = MachineDifferences(a, b, "A", "B");
    if (same)
        FUZZ_CHECK(comparison.machineDifferences.empty());
    AddIntervals(comparison);
    for (const ComparedMeasurement& m : comparison.measurements)
        for (const ComparedFigure& f : m.figures)
            if (f.interval.hasInterval)
                FUZZ_CHECK(f.interval.low > 0 && f.interval.low <= f.interval.high &&
                           std::isfinite(f.interval.high));
    for (const std::string& line : comparison.noInterval)
        FUZZ_CHECK(!line.empty() && line.find('\n') == std::string::npos);
    RegressionGate gate;
    gate.failBelow = 0.95;
    gate.failAbove = 1.05;
    comparison.gateSet = true;
    comparison.gateFailures = GateFailures(comparison, gate);
    if (!GateCanJudge(comparison))
        FUZZ_CHECK(comparison.gateFailures.empty());
    // Each format is written whole; the JSON one reads back.
    ReportValue written;
    std::string readError;
    FUZZ_CHECK(ReadJson(RenderComparison(comparison, "A", "B", CliFormat::Json), written, readError));
    const std::string csv = RenderComparison(comparison, "A", "B", CliFormat::Csv);
    // Records, not lines: a label's line break stays inside its quoted field.
    size_t records = 0;
    bool quoted = false;
    for (char c : csv) {
        if (c == '"')
            quoted = !quoted;
        records += c == '\n' && !quoted;
    }
    FUZZ_CHECK(!quoted && records == comparison.measurements.size() + 1);
    const std::string text = RenderComparison(comparison, "A", "B", CliFormat::Text);
    FUZZ_CHECK(!text.empty() && IsTerminalSafe(text));
}

// Three reports as a group, and the page of two: nothing from a report reaches the page
// unescaped, nor the terminal, and the page holds only what XML takes.
void CheckGroupAndPage(const ReportValue& a, const ReportValue& b)
{
    GroupedReports grouped;
    std::string error;
    if (GroupReports({a, b, a}, {"A", "B", "C"}, grouped, error)) {
        const GroupResult group = CompareGroup(grouped, {"A", "B", "C"});
        for (const GroupFigure& f : group.figures)
            FUZZ_CHECK(f.stats.members.size() == 3);
        ReportValue written;
        FUZZ_CHECK(ReadJson(RenderGroup(group, CliFormat::Json), written, error));
        const std::string text = RenderGroup(group, CliFormat::Text);
        FUZZ_CHECK(!text.empty() && IsTerminalSafe(text));
        FUZZ_CHECK(IsTerminalSafe(RenderGroup(group, CliFormat::Json)));
    } else {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
    }
    const std::string page = HtmlPage({a, b}, {"A", "B"});
    FUZZ_CHECK(page.find("<script") == std::string::npos);
    FUZZ_CHECK(IsXmlSafe(page));
}

// A name of the metric formats: [a-zA-Z_][a-zA-Z0-9_]*.
bool IsMetricName(const std::string& text, size_t begin, size_t end)
{
    if (begin >= end)
        return false;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > begin && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// One sample line of the exposition: a name, its labels (name="value", the value's quotes and
// backslashes escaped), one space and a value; no timestamp.
bool IsSampleLine(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && line[i] != '{' && line[i] != ' ')
        ++i;
    if (!IsMetricName(line, 0, i))
        return false;
    if (i < line.size() && line[i] == '{') {
        ++i;
        while (i < line.size() && line[i] != '}') {
            const size_t name = i;
            while (i < line.size() && line[i] != '=')
                ++i;
            if (!IsMetricName(line, name, i) || line.compare(i, 2, "=\"") != 0)
                return false;
            for (i += 2; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\' && ++i < line.size() && line[i] != '\\' && line[i] != '"' &&
                    line[i] != 'n')
                    return false;
            if (++i < line.size() && line[i] == ',')
                ++i;
        }
        if (++i > line.size())
            return false;
    }
    return i < line.size() && line[i] == ' ' && line.find(' ', i + 1) == std::string::npos &&
           i + 1 < line.size();
}

// A report read back into its record, as OpenMetrics and as JSON Lines: the exposition's lines
// are metadata or samples and end with "# EOF"; every line of the JSON Lines is one JSON
// object, one for each run a figure has; both safe on a terminal.
void CheckMetricViews(const ReportValue& report)
{
    ResultRecord record;
    std::string error;
    if (!ReadResult(report, "A", record, error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return;
    }
    const std::string exposition = RenderOpenMetrics(record);
    FUZZ_CHECK(IsTerminalSafe(exposition));
    FUZZ_CHECK(exposition.size() >= 6 && exposition.compare(exposition.size() - 6, 6, "# EOF\n") == 0);
    for (size_t begin = 0; begin < exposition.size();) {
        const size_t end = exposition.find('\n', begin);
        const std::string line = exposition.substr(begin, end - begin);
        FUZZ_CHECK(line.compare(0, 2, "# ") == 0 || IsSampleLine(line));
        begin = end + 1;
    }

    const std::string lines = RenderJsonLines(record);
    FUZZ_CHECK(IsTerminalSafe(lines));
    size_t measured = 0;
    for (const ResultFigure& figure : record.figures)
        for (const double run : figure.runs)
            measured += run == run;
    size_t count = 0;
    for (size_t begin = 0; begin < lines.size(); ++count) {
        const size_t end = lines.find('\n', begin);
        FUZZ_CHECK(end != std::string::npos);
        ReportValue line;
        FUZZ_CHECK(ReadJson(lines.substr(begin, end - begin), line, error));
        FUZZ_CHECK(line.kind == ReportValue::Kind::Object);
        begin = end + 1;
    }
    FUZZ_CHECK(count == measured);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const std::string first = input.Until('\0');
    const bool two = first.size() < size;  // a zero byte ended the first document
    const std::string second = input.Until('\0');

    ReportValue a;
    if (!ReadAndRoundTrip(first, a))
        return 0;
    CheckMetricViews(a);
    CheckComparison(a, a, true);
    ReportValue b;
    if (two && ReadAndRoundTrip(second, b)) {
        CheckComparison(a, b, false);
        CheckGroupAndPage(a, b);
    }
    return 0;
}
