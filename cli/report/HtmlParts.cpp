// The report page's sections: a report's facts, tables and chart; the comparison.
#include "cli/report/HtmlParts.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "cli/chart/OverlayChart.h"
#include "cli/chart/ScanChart.h"
#include "cli/compare/CompareChart.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "cli/compare/ReportMachine.h"
#include "cli/report/GroupSections.h"
#include "cli/report/HtmlPage.h"
#include "engine/ShortestNumber.h"
#include "engine/statistics/Verdict.h"
#include "report/NumberText.h"
#include "report/ReportFields.h"

namespace {

const int kChartWidth = 760;
const int kChartHeight = 420;

// A number as the report holds it: the shortest text that reads back to the same double.
std::string Number(double value)
{
    return std::isfinite(value) ? ShortestText(value) : "-";
}

// A figure for people: fixed decimals, never cut.
std::string Fixed(double value, int decimals)
{
    return FixedText(value, decimals, "-");
}

std::string Ratio(double value)
{
    return Fixed(value, 4);
}

// A scalar as a cell's text; arrays and objects as compact JSON.
std::string ValueText(const JsonValue& value)
{
    switch (value.kind) {
    case JsonValue::Kind::Null:   return "-";
    case JsonValue::Kind::Bool:   return value.boolean ? "yes" : "no";
    case JsonValue::Kind::Number: return Number(value.number);
    case JsonValue::Kind::String: return value.text;
    default:                      return WriteJson(value, false);
    }
}

bool IsScalar(const JsonValue& value)
{
    return value.kind != JsonValue::Kind::Array && value.kind != JsonValue::Kind::Object;
}

std::string Cell(const std::string& text, bool isText, const char* tag = "td")
{
    return std::string("<") + tag + (isText ? " class=\"t\">" : ">") + HtmlText(text) + "</" + tag + ">";
}

std::string Row(const std::vector<std::string>& cells, const char* tag = "td")
{
    std::string row = "<tr>";
    for (const std::string& cell : cells)
        row += Cell(cell, true, tag);
    return row + "</tr>\n";
}

// An object's members as a two-column table.
std::string KeyValueTable(const JsonValue& object)
{
    std::string out = "<table>\n";
    for (const auto& member : object.members)
        out += "<tr>" + Cell(member.first, true, "th") + Cell(ValueText(member.second), true) + "</tr>\n";
    return out + "</table>\n";
}

// The same objects as one row per scalar member: number, key, value.
std::string MembersTable(const JsonValue& list)
{
    std::string out = "<table>\n" + Row({"#", "key", "value"}, "th");
    for (size_t i = 0; i < list.items.size(); ++i)
        for (const auto& member : list.items[i].members)
            if (IsScalar(member.second))
                out += "<tr>" + Cell(std::to_string(i + 1), false) + Cell(member.first, true) +
                       Cell(ValueText(member.second), member.second.kind == JsonValue::Kind::String) +
                       "</tr>\n";
    return out + "</table>\n";
}

// An array of objects as a table of their scalar members, one column per key; per-run lists
// are left out. The columns are found through a map and each row's cells filled from its own
// members, so a measurement of many keys costs n log n, not n squared. Objects of different
// keys would make a table of rows times columns, mostly empty, that grows as the square of
// the list: those are shown a member a row.
std::string ObjectsTable(const JsonValue& list)
{
    std::vector<std::string> columns;
    std::map<std::string, size_t> columnOf;
    size_t scalars = 0;
    for (const JsonValue& item : list.items)
        for (const auto& member : item.members)
            if (IsScalar(member.second)) {
                ++scalars;
                if (columnOf.emplace(member.first, columns.size()).second)
                    columns.push_back(member.first);
            }
    if (static_cast<uint64_t>(columns.size()) * list.items.size() > 2 * static_cast<uint64_t>(scalars) + 64)
        return MembersTable(list);
    std::string out = "<table>\n" + Row(columns, "th");
    std::vector<const JsonValue*> cells;
    for (const JsonValue& item : list.items) {
        cells.assign(columns.size(), nullptr);
        for (const auto& member : item.members) {
            const auto column = columnOf.find(member.first);
            if (column != columnOf.end())
                cells[column->second] = &member.second;
        }
        out += "<tr>";
        for (const JsonValue* value : cells)
            out += Cell(value ? ValueText(*value) : "", !value || value->kind == JsonValue::Kind::String);
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

bool IsListOfObjects(const JsonValue& value)
{
    if (value.kind != JsonValue::Kind::Array || value.items.empty())
        return false;
    for (const JsonValue& item : value.items)
        if (item.kind != JsonValue::Kind::Object)
            return false;
    return true;
}

double NumberOr(const JsonValue& item, const char* key, double otherwise)
{
    const JsonValue* value = item.Find(key);
    return value && value->kind == JsonValue::Kind::Number ? value->number : otherwise;
}

// The chart of one report: the scan's curves and levels, or the other tests' bars; "" for
// reports neither reads.
std::string ReportChart(const JsonValue& report, const std::string& name)
{
    const JsonValue* test = report.Find(field::kTest);
    if (!test || test->kind != JsonValue::Kind::String)
        return "";
    if (test->text == "scan") {
        GroupedReports grouped;
        std::string error;
        if (!GroupReports({report}, {name}, grouped, error))
            return "";
        ScanChartData data;
        data.points = OverlayDataOf({report}, grouped, {name}).series[0].points;
        const JsonValue* levels = report.Find(field::kLevels);
        if (levels && levels->kind == JsonValue::Kind::Array)
            for (const JsonValue& level : levels->items) {
                const double measured = NumberOr(level, field::kMeasuredKb, 0);
                const double reported = NumberOr(level, field::kReportedKb, 0);
                const double number = NumberOr(level, field::kLevel, 0);
                // Only what fits the marker's fields is cast: a cache level is a small number.
                if (measured >= 0 && measured < 4e9 && reported >= 0 && reported < 4e9 && number >= 0 &&
                    number <= 99)
                    data.levels.push_back({static_cast<int>(number), static_cast<uint32_t>(measured),
                                           static_cast<uint32_t>(reported)});
            }
        if (data.points.empty())
            return "";
        return ScanChartSvg(LayOutScanChart(data, kChartWidth, kChartHeight));
    }
    GroupedReports grouped;
    std::string error;
    if (!GroupReports({report}, {name}, grouped, error) || grouped.measurements.empty())
        return "";
    OverlayData data = OverlayDataOf({report}, grouped, {name});
    data.title = "tarvolen-cli " + test->text + ": the median rate of each measurement";
    return OverlayChartSvg(data, kChartWidth, kChartHeight);
}

std::string TwoReports(const std::vector<JsonValue>& reports, const std::vector<std::string>& names)
{
    Comparison c;
    std::string error;
    if (!CompareReports(reports[0], reports[1], names[0], names[1], c, error))
        return "<p class=\"warn\">not compared: " + HtmlText(error) + "</p>\n";
    c.machineDifferences = MachineDifferences(reports[0], reports[1], names[0], names[1]);
    AddIntervals(c);
    std::string out;
    if (!c.machineDifferences.empty()) {
        out += "<p class=\"warn\">the machines differ:</p>\n<ul class=\"warn\">\n";
        for (const std::string& line : c.machineDifferences)
            out += "<li>" + HtmlText(line) + "</li>\n";
        out += "</ul>\n";
    }
    out += "<p>B/A: " + HtmlText(names[1]) + " against " + HtmlText(names[0]) +
           "; 95% bootstrap intervals of the ratio of the medians; faster means more MB/s or fewer ns.</p>\n";
    out += "<table>\n" + Row({"measurement", "figure", "A", "B", "B/A", "95% low", "95% high", "verdict"}, "th");
    for (const ComparedMeasurement& m : c.measurements)
        for (const ComparedFigure& f : m.figures) {
            const bool has = f.interval.hasInterval;
            out += "<tr>" + Cell(m.name, true) + Cell(f.name, true) + Cell(Fixed(f.a, 3), false) +
                   Cell(Fixed(f.b, 3), false) + Cell(Ratio(f.ratio), false) +
                   Cell(has ? Ratio(f.interval.low) : "-", false) +
                   Cell(has ? Ratio(f.interval.high) : "-", false) +
                   Cell(has ? VerdictName(f.verdict) : "-", true) + "</tr>\n";
        }
    out += "</table>\n";
    for (const std::string& line : c.noInterval)
        out += "<p>" + HtmlText(line) + "</p>\n";
    for (const std::string& note : c.notes)
        out += "<p>not compared: " + HtmlText(note) + "</p>\n";
    return out;
}

}  // namespace

std::string InlineSvg(const std::string& svgDocument)
{
    if (svgDocument.compare(0, 5, "<?xml") != 0)
        return svgDocument;
    const size_t end = svgDocument.find("?>");
    return end == std::string::npos ? svgDocument : svgDocument.substr(svgDocument.find('<', end));
}

std::string ReportSection(const JsonValue& report, const std::string& name, size_t number)
{
    const std::string id = std::to_string(number);
    std::string out = "<section id=\"report-" + id + "\">\n<h2>" + id + ". " + HtmlText(name) + "</h2>\n";
    if (report.kind != JsonValue::Kind::Object)
        return out + "<p class=\"warn\">not a report (not a JSON object)</p>\n</section>\n";
    out += "<table>\n";
    for (const auto& member : report.members)
        if (IsScalar(member.second))
            out += "<tr>" + Cell(member.first, true, "th") + Cell(ValueText(member.second), true) + "</tr>\n";
    out += "</table>\n";
    const JsonValue* parameters = report.Find(field::kParameters);
    if (parameters && parameters->kind == JsonValue::Kind::Object)
        out += "<h3>parameters</h3>\n" + KeyValueTable(*parameters);
    if (const JsonValue* machine = MachineOf(report))
        out += "<h3>machine</h3>\n" + KeyValueTable(*machine);
    const JsonValue* warnings = report.Find(field::kWarnings);
    out += "<h3>warnings</h3>\n";
    if (warnings && warnings->kind == JsonValue::Kind::Array && !warnings->items.empty()) {
        out += "<ul class=\"warn\">\n";
        for (const JsonValue& warning : warnings->items)
            out += "<li>" + HtmlText(ValueText(warning)) + "</li>\n";
        out += "</ul>\n";
    } else {
        out += "<p>none</p>\n";
    }
    // The chart before the tables: it is what a reader looks at first.
    const std::string chart = ReportChart(report, name);
    if (!chart.empty())
        out += "<div class=\"chart\" id=\"chart-" + id + "\">\n" + InlineSvg(chart) + "</div>\n";
    for (const auto& member : report.members)
        if (IsListOfObjects(member.second))
            out += "<h3>" + HtmlText(member.first) + "</h3>\n" + ObjectsTable(member.second);
    return out + "</section>\n";
}

std::string ComparisonSection(const std::vector<JsonValue>& reports,
                              const std::vector<std::string>& names)
{
    std::string out = "<section id=\"comparison\">\n<h2>comparison</h2>\n";
    out += reports.size() == 2 ? TwoReports(reports, names) : GroupSection(reports, names);
    GroupedReports grouped;
    std::string error;
    // A fleet's overlay would be a tangle of lines and a legend of hundreds: its spread charts
    // show it instead.
    if (reports.size() <= kMostReportSections && GroupReports(reports, names, grouped, error)) {
        std::vector<std::string> labels;
        for (size_t i = 0; i < reports.size(); ++i)
            labels.push_back(ReportLabel(reports[i], names[i]));
        out += "<div class=\"chart\" id=\"comparison-chart\">\n" +
               InlineSvg(OverlayChartSvg(OverlayDataOf(reports, grouped, labels), kChartWidth, kChartHeight)) +
               "</div>\n";
    }
    return out + "</section>\n";
}
