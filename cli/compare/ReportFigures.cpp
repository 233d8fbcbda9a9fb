// Reading a report's figures, whichever format it is of.
#include "cli/compare/ReportFigures.h"

#include <unordered_set>

#include "cli/compare/FormatOneFigures.h"
#include "engine/statistics/SampleSummary.h"
#include "report/ReportFields.h"
#include "report/ResultReader.h"

namespace {

// Reads a parsed report of either format into one ReportFigures. ReadReportFigures has ReadResult
// check the report first, then takes the figures from its record for format 2 or through
// ReadFormatOneFigures for format 1, and last refuses duplicate keys. When it returns false, 'out'
// may be partly filled.
std::string Quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

bool IsFormatTwo(const ReportValue& report)
{
    // A figures field is enough without a version. A version of 2 or more without figures also
    // counts, so that FiguresOfRecord can report the missing array.
    const ReportValue* version = report.Find(field::kFormatVersion);
    return report.Find(field::kFigures) ||
           (version && version->kind == ReportValue::Kind::Number && version->number >= 2);
}

// The figure's place for people: its labels (Where), "all" without labels.
std::string MeasurementName(const ResultFigure& figure)
{
    return figure.labels.empty() ? "all" : figure.Where();
}

// The figures of a report of format 2, read by ReadResult into 'record'.
bool FiguresOfRecord(const ReportValue& report, const std::string& name, ResultRecord& record,
                     ReportFigures& out, std::string& error)
{
    if (!report.Find(field::kFigures)) {
        error = name + ": no " + Quoted(field::kFigures) + " array";
        return false;
    }
    const ReportValue* parameters = report.Find(field::kParameters);
    // Without parameters this becomes an empty value marked as an object, so readers of 'out' find
    // the same kind either way.
    out.parameters = parameters ? *parameters : ReportValue();
    out.parameters.kind = ReportValue::Kind::Object;
    for (ResultFigure& figure : record.figures) {
        PlacedFigure placed;
        placed.key = figure.Key();
        // Cuts the name off the front of the key, which relies on Key() starting with it. This and
        // the lines up to the median must run before the move below empties the figure.
        placed.place = placed.key.substr(figure.name.size());
        placed.measurement = MeasurementName(figure);
        placed.median = MedianOf(figure.runs);
        placed.figure = std::move(figure);
        out.figures.push_back(std::move(placed));
    }
    return true;
}

}  // namespace

bool ReadReportFigures(const ReportValue& report, const std::string& name, ReportFigures& out,
                       std::string& error)
{
    out = ReportFigures();
    // The record's own checks hold for both formats: a format 1 report has no figures.
    ResultRecord record;
    if (!ReadResult(report, name, record, error))
        return false;
    out.test = record.test;
    out.runs = record.runs;
    const bool two = IsFormatTwo(report);
    out.format = two ? 2 : 1;
    if (!(two ? FiguresOfRecord(report, name, record, out, error)
              : ReadFormatOneFigures(report, name, out, error)))
        return false;
    // insert reports false in 'second' for a key already present, so the first repeat ends the
    // read.
    std::unordered_set<std::string> keys;
    for (const PlacedFigure& placed : out.figures)
        if (!keys.insert(placed.key).second) {
            error = name + ": " + (two ? "the figure " + placed.key : "the size " + placed.measurement) +
                    " appears twice";
            return false;
        }
    return true;
}
