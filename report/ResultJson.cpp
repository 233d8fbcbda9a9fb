// Writing a result record as JSON.
#include "report/ResultJson.h"

#include "report/JsonWriter.h"
#include "report/ReportFields.h"

namespace {

using Layout = ReportValue::Layout;

// Turns a result record into a ReportValue tree and the tree into JSON text. RenderResultJson
// calls ResultAsValue, which makes one object per figure through FigureAsValue, and that in turn
// uses LabelsAsValue. Members are kept in the order they are added, so the order of the Add calls
// is the order of the report.
ReportValue LabelsAsValue(const std::vector<FigureLabel>& labels)
{
    ReportValue object = ReportValue::Object();
    for (const FigureLabel& label : labels)
        object.Add(label.name, label.whole ? ReportValue::Whole(label.number)
                                           : ReportValue::Text(label.text));
    return object;
}

}  // namespace

ReportValue FigureAsValue(const ResultFigure& figure)
{
    const SampleSummary summary = figure.Summary();
    const int decimals = figure.decimals;
    // Add returns a reference to the temporary object, so the return copies the finished tree
    // before the temporary ends.
    return ReportValue::Object()
        .Add(field::kName, ReportValue::Text(figure.name))
        .Add(field::kFigureLabels, LabelsAsValue(figure.labels))
        .Add(field::kFigureUnit, ReportValue::Text(UnitName(figure.unit)))
        .Add(field::kFigureBetter, ReportValue::Text(BetterName(figure.better)))
        .Add(field::kFigureJudged, ReportValue::Bool(figure.judged))
        .AddOnNewLine(field::kMedian, ReportValue::Number(summary.median, decimals))
        .Add(field::kP10, ReportValue::Number(summary.p10, decimals))
        .Add(field::kP90, ReportValue::Number(summary.p90, decimals))
        .Add(field::kMin, ReportValue::Number(summary.min, decimals))
        .Add(field::kMax, ReportValue::Number(summary.max, decimals))
        .Add(field::kRuns, ReportValue::Numbers(figure.runs, decimals));
}

ReportValue ResultAsValue(const ResultRecord& record)
{
    ReportValue report = ReportValue::Object(Layout::Lines);
    // A null part is left out instead of written as null; ReadResult then leaves its field null,
    // so both sides agree.
    if (!record.machine.IsMissing())
        report.Add(field::kMachine, record.machine);
    if (!record.selfChecks.IsMissing())
        report.Add(field::kSelfChecks, record.selfChecks);
    report.Add(field::kTest, ReportValue::Text(record.test))
        .Add(field::kFormatVersion, ReportValue::Whole(record.formatVersion))
        .Add(field::kParameters, record.parameters)
        .Add(field::kRuns, ReportValue::Whole(record.runs));
    // The detail's members go straight to the top level, so their keys must differ from the
    // record's own: a detail member called "figures" would come before the real one, and Find
    // would return it.
    for (const auto& member : record.detail.members)
        report.Add(member.first, member.second);
    ReportValue figures = ReportValue::Array(Layout::Lines);
    for (const ResultFigure& figure : record.figures)
        figures.Add(FigureAsValue(figure));
    return report.Add(field::kFigures, figures)
        .Add(field::kWarnings, ReportValue::Texts(record.warnings));
}

std::string RenderResultJson(const ResultRecord& record)
{
    return WriteJsonDocument(ResultAsValue(record));
}
