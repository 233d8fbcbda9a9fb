// Text, CSV and JSON renderings of a comparison.
#include "cli/compare/CompareFormats.h"

#include <algorithm>

#include "cli/text/CsvText.h"
#include "cli/text/JsonText.h"
#include "cli/text/NumberText.h"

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

std::string RenderText(const Comparison& c, const std::string& fileA, const std::string& fileB)
{
    std::string out = "compare: " + c.test + " (" + ParameterText(c.parameters) + ")\n";
    out += "A: " + fileA + " (" + std::to_string(c.runsA) + (c.runsA == 1 ? " run)\n" : " runs)\n");
    out += "B: " + fileB + " (" + std::to_string(c.runsB) + (c.runsB == 1 ? " run)\n" : " runs)\n");

    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header = {"measurement"};
    if (!c.measurements.empty())
        for (const ComparedFigure& figure : c.measurements.front().figures) {
            header.push_back(figure.name + " A");
            header.push_back(figure.name + " B");
            header.push_back("B/A");
        }
    rows.push_back(header);
    for (const ComparedMeasurement& m : c.measurements) {
        std::vector<std::string> row = {m.name};
        for (const ComparedFigure& figure : m.figures) {
            row.push_back(FixedText(figure.a, kValueDecimals, "-"));
            row.push_back(FixedText(figure.b, kValueDecimals, "-"));
            row.push_back(FixedText(figure.ratio, kRatioDecimals, "-"));
        }
        rows.push_back(row);
    }
    std::vector<size_t> widths(header.size(), 0);
    for (const auto& row : rows)
        for (size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    out += "\n";
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            const std::string pad(widths[i] - row[i].size(), ' ');
            line += i == 0 ? row[i] + pad : "  " + pad + row[i];
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    if (!c.notes.empty()) {
        out += "\nnot compared:\n";
        for (const std::string& note : c.notes)
            out += "  " + note + "\n";
    }
    return out;
}

std::string RenderCsv(const Comparison& c)
{
    std::string out = "measurement";
    if (!c.measurements.empty())
        for (const ComparedFigure& figure : c.measurements.front().figures)
            out += "," + figure.name + "_a," + figure.name + "_b," + figure.name + "_ratio";
    out += "\n";
    for (const ComparedMeasurement& m : c.measurements) {
        out += CsvField(m.name);
        for (const ComparedFigure& figure : m.figures)
            out += "," + FixedText(figure.a, kValueDecimals, "") + "," +
                   FixedText(figure.b, kValueDecimals, "") + "," +
                   FixedText(figure.ratio, kRatioDecimals, "");
        out += "\n";
    }
    return out;
}

std::string RenderJson(const Comparison& c, const std::string& fileA, const std::string& fileB)
{
    std::string out = "{\n";
    out += "  \"test\": " + JsonString(c.test) + ",\n";
    out += "  \"parameters\": " + WriteJson(c.parameters, false) + ",\n";
    out += "  \"a\": {\"file\": " + JsonString(fileA) + ", \"runs\": " + std::to_string(c.runsA) + "},\n";
    out += "  \"b\": {\"file\": " + JsonString(fileB) + ", \"runs\": " + std::to_string(c.runsB) + "},\n";
    out += "  \"measurements\": [";
    for (size_t i = 0; i < c.measurements.size(); ++i) {
        const ComparedMeasurement& m = c.measurements[i];
        out += (i > 0 ? ",\n" : "\n");
        out += "    {\"name\": " + JsonString(m.name);
        for (const ComparedFigure& figure : m.figures)
            out += ", " + JsonString(figure.name) + ": {\"a\": " +
                   JsonNumber(figure.a, kValueDecimals) + ", \"b\": " +
                   JsonNumber(figure.b, kValueDecimals) + ", \"ratio\": " +
                   JsonNumber(figure.ratio, kRatioDecimals) + "}";
        out += "}";
    }
    out += c.measurements.empty() ? "],\n" : "\n  ],\n";
    out += "  \"notes\": " + JsonStringArray(c.notes) + "\n}\n";
    return out;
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
