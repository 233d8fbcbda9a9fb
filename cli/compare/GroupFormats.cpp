// The group's statistics per figure, and the three renderings.
#include "cli/compare/GroupFormats.h"

#include <algorithm>
#include <cmath>

#include "cli/text/TerminalText.h"
#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/NumberText.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

const int kRatioDecimals = 4;
const int kValueDecimals = 3;

std::string ParameterText(const JsonValue& parameters)
{
    std::string out;
    for (const auto& member : parameters.members)
        out += (out.empty() ? "" : ", ") + member.first + " " + WriteJson(member.second, true);
    return TerminalText(out);
}

std::string RenderText(const GroupResult& g)
{
    const GroupedReports& r = g.reports;
    std::string out = "compare: " + std::to_string(g.labels.size()) + " " + TerminalText(r.test) + " reports (" +
                      ParameterText(r.parameters) + ")\n";
    for (size_t i = 0; i < g.labels.size(); ++i)
        out += "  " + std::to_string(i + 1) + ": " + TerminalText(g.labels[i]) + " (" + std::to_string(r.runs[i]) +
               (r.runs[i] == 1 ? " run)\n" : " runs)\n");

    out += "\noutliers (beyond " + FixedText(kOutlierDeviations, 0, "-") +
           " scaled median absolute deviations from the group's median):\n";
    size_t found = 0;
    std::vector<int> outlierCount(g.labels.size(), 0);
    std::vector<double> lowest(g.labels.size(), NAN), highest(g.labels.size(), NAN);
    for (const GroupFigure& f : g.figures)
        for (size_t i = 0; i < f.stats.members.size(); ++i) {
            const GroupMember& m = f.stats.members[i];
            if (!std::isnan(m.ratioToGroup)) {
                lowest[i] = std::isnan(lowest[i]) ? m.ratioToGroup : std::min(lowest[i], m.ratioToGroup);
                highest[i] = std::isnan(highest[i]) ? m.ratioToGroup : std::max(highest[i], m.ratioToGroup);
            }
            if (!m.outlier)
                continue;
            ++found;
            ++outlierCount[i];
            out += "  " + TerminalText(f.measurement + " " + f.figure) + ": " +
                   std::to_string(i + 1) + " " + TerminalText(g.labels[i]) + ", " + FixedText(m.ratioToGroup, kRatioDecimals, "-") +
                   " of the group's median " + FixedText(f.stats.median, kValueDecimals, "-") +
                   " (" + FixedText(m.deviations, 1, "-") + " deviations)\n";
        }
    if (found == 0)
        out += "  none\n";

    TextTable table;
    table.gap = "  ";
    table.columns = {{TextColumn::Align::Right, 0, true}, {TextColumn::Align::Left, 0, true},
                     {TextColumn::Align::Right, 0, true}, {TextColumn::Align::Right, 0, true},
                     {TextColumn::Align::Right, 0, true}};
    table.rows.push_back({ReportValue::Text("#"), ReportValue::Text("report"),
                          ReportValue::Text("lowest ratio"), ReportValue::Text("highest ratio"),
                          ReportValue::Text("outliers")});
    for (size_t i = 0; i < g.labels.size(); ++i)
        table.rows.push_back({ReportValue::Whole(static_cast<int64_t>(i + 1)), ReportValue::Text(TerminalText(g.labels[i])),
                              ReportValue::Number(lowest[i], kRatioDecimals),
                              ReportValue::Number(highest[i], kRatioDecimals),
                              ReportValue::Whole(outlierCount[i])});
    out += "\neach report's figures against the group's medians:\n" + WriteTextTable(table);
    if (!r.notes.empty()) {
        out += "\nnot compared:\n";
        for (const std::string& note : r.notes)
            out += "  " + TerminalText(note) + "\n";
    }
    return out;
}

std::string RenderCsv(const GroupResult& g)
{
    CsvTable table;
    for (const char* column : {field::kMeasurement, "figure", "report", field::kRatio, "deviations", "outlier"})
        table.AddColumn(column);
    for (const GroupFigure& f : g.figures)
        for (size_t i = 0; i < f.stats.members.size(); ++i) {
            const GroupMember& m = f.stats.members[i];
            // The label holds the report's processor name: escaped, as CSV too may be read
            // on a terminal.
            table.rows.push_back({ReportValue::Text(f.measurement), ReportValue::Text(f.figure),
                                  ReportValue::Text(TerminalText(g.labels[i])),
                                  ReportValue::Number(m.ratioToGroup, kRatioDecimals),
                                  ReportValue::Number(m.deviations, 2),
                                  ReportValue::Text(m.outlier ? "yes" : "no")});
        }
    return WriteCsv(table);
}

std::string RenderJson(const GroupResult& g)
{
    ReportValue reports = ReportValue::Array(ReportValue::Layout::Lines);
    for (size_t i = 0; i < g.labels.size(); ++i)
        reports.Add(ReportValue::Object()
                        .Add(field::kFile, ReportValue::Text(g.labels[i]))
                        .Add(field::kRuns, ReportValue::Whole(g.reports.runs[i])));
    ReportValue measurements = ReportValue::Array(ReportValue::Layout::Lines);
    ReportValue* current = nullptr;
    std::string currentName;
    for (const GroupFigure& f : g.figures) {
        if (!current || f.measurement != currentName) {
            measurements.Add(ReportValue::Object().Add(field::kName, ReportValue::Text(f.measurement)));
            current = &measurements.items.back();
            currentName = f.measurement;
        }
        std::vector<double> ratios;
        std::vector<std::string> outliers;
        for (size_t i = 0; i < f.stats.members.size(); ++i) {
            ratios.push_back(f.stats.members[i].ratioToGroup);
            if (f.stats.members[i].outlier)
                outliers.push_back(g.labels[i]);
        }
        current->Add(f.figure, ReportValue::Object()
                                   .Add(field::kGroupMedian, ReportValue::Number(f.stats.median, kValueDecimals))
                                   .Add(field::kRatios, ReportValue::Numbers(ratios, kRatioDecimals))
                                   .Add(field::kOutliers, ReportValue::Texts(outliers)));
    }
    return WriteJsonDocument(ReportValue::Object(ReportValue::Layout::Lines)
                                 .Add(field::kTest, ReportValue::Text(g.reports.test))
                                 .Add(field::kParameters, JsonAsReportValue(g.reports.parameters, false))
                                 .Add(field::kReports, reports)
                                 .Add(field::kMeasurements, measurements)
                                 .Add(field::kNotes, ReportValue::Texts(g.reports.notes)));
}

}  // namespace

GroupResult CompareGroup(const GroupedReports& reports, const std::vector<std::string>& labels)
{
    GroupResult result;
    result.reports = reports;
    result.labels = labels;
    for (const GroupedMeasurement& m : reports.measurements)
        for (size_t f = 0; f < m.figures.size(); ++f)
            result.figures.push_back({m.name, m.figures[f], CompareWithGroup(m.values[f])});
    return result;
}

std::string RenderGroup(const GroupResult& group, CliFormat format)
{
    switch (format) {
    case CliFormat::Csv:  return RenderCsv(group);
    case CliFormat::Json: return RenderJson(group);
    default:              return RenderText(group);
    }
}
