// Text, CSV and JSON renderings of a comparison.
#include "cli/compare/CompareFormats.h"

#include <algorithm>

#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

const int kValueDecimals = 3;
const int kRatioDecimals = 4;

std::string ParameterText(const JsonValue& parameters)
{
    std::string out;
    for (const auto& member : parameters.members)
        out += (out.empty() ? "" : ", ") + member.first + " " + WriteJson(member.second, true);
    return out;
}

std::string RunsText(int runs)
{
    return std::to_string(runs) + (runs == 1 ? " run)\n" : " runs)\n");
}

// Per figure: A, B and B/A.
std::vector<ReportValue> FigureCells(const ComparedFigure& figure)
{
    return {ReportValue::Number(figure.a, kValueDecimals),
            ReportValue::Number(figure.b, kValueDecimals),
            ReportValue::Number(figure.ratio, kRatioDecimals)};
}

std::string RenderText(const Comparison& c, const std::string& fileA, const std::string& fileB)
{
    std::string out = "compare: " + c.test + " (" + ParameterText(c.parameters) + ")\n";
    out += "A: " + fileA + " (" + RunsText(c.runsA);
    out += "B: " + fileB + " (" + RunsText(c.runsB);

    TextTable table;
    table.gap = "  ";
    table.columns.push_back({TextColumn::Align::Left, 0, true});
    std::vector<ReportValue> header = {ReportValue::Text("measurement")};
    if (!c.measurements.empty())
        for (const ComparedFigure& figure : c.measurements.front().figures)
            for (const std::string& title : {figure.name + " A", figure.name + " B", std::string("B/A")}) {
                header.push_back(ReportValue::Text(title));
                table.columns.push_back({TextColumn::Align::Right, 0, true});
            }
    table.rows.push_back(header);
    for (const ComparedMeasurement& m : c.measurements) {
        std::vector<ReportValue> row = {ReportValue::Text(m.name)};
        for (const ComparedFigure& figure : m.figures)
            for (ReportValue& cell : FigureCells(figure))
                row.push_back(cell);
        table.rows.push_back(row);
    }
    out += "\n" + WriteTextTable(table);
    if (!c.notes.empty()) {
        out += "\nnot compared:\n";
        for (const std::string& note : c.notes)
            out += "  " + note + "\n";
    }
    return out;
}

std::string RenderCsv(const Comparison& c)
{
    CsvTable table;
    table.AddColumn(field::kMeasurement);
    if (!c.measurements.empty())
        for (const ComparedFigure& figure : c.measurements.front().figures)
            for (const char* suffix : {field::kA, field::kB, field::kRatio})
                table.AddColumn(figure.name + "_" + suffix);
    for (const ComparedMeasurement& m : c.measurements) {
        std::vector<ReportValue> row = {ReportValue::Text(m.name)};
        for (const ComparedFigure& figure : m.figures)
            for (ReportValue& cell : FigureCells(figure))
                row.push_back(cell);
        table.rows.push_back(row);
    }
    return WriteCsv(table);
}

ReportValue FileValue(const std::string& file, int runs)
{
    return ReportValue::Object()
        .Add(field::kFile, ReportValue::Text(file))
        .Add(field::kRuns, ReportValue::Whole(runs));
}

std::string RenderJson(const Comparison& c, const std::string& fileA, const std::string& fileB)
{
    ReportValue measurements = ReportValue::Array(ReportValue::Layout::Lines);
    for (const ComparedMeasurement& m : c.measurements) {
        ReportValue measurement = ReportValue::Object();
        measurement.Add(field::kName, ReportValue::Text(m.name));
        for (const ComparedFigure& figure : m.figures) {
            const std::vector<ReportValue> cells = FigureCells(figure);
            measurement.Add(figure.name, ReportValue::Object()
                                             .Add(field::kA, cells[0])
                                             .Add(field::kB, cells[1])
                                             .Add(field::kRatio, cells[2]));
        }
        measurements.Add(measurement);
    }
    return WriteJsonDocument(ReportValue::Object(ReportValue::Layout::Lines)
                                 .Add(field::kTest, ReportValue::Text(c.test))
                                 .Add(field::kParameters, JsonAsReportValue(c.parameters, false))
                                 .Add(field::kA, FileValue(fileA, c.runsA))
                                 .Add(field::kB, FileValue(fileB, c.runsB))
                                 .Add(field::kMeasurements, measurements)
                                 .Add(field::kNotes, ReportValue::Texts(c.notes)));
}

}  // namespace

std::string RenderComparison(const Comparison& comparison, const std::string& fileA,
                             const std::string& fileB, CliFormat format)
{
    switch (format) {
    case CliFormat::Csv:  return RenderCsv(comparison);
    case CliFormat::Json: return RenderJson(comparison, fileA, fileB);
    default:              return RenderText(comparison, fileA, fileB);
    }
}
