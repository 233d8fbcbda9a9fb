// Reading a report's figures, checked field by field.
#include "report/ResultReader.h"

#include <cmath>
#include <limits>

#include "report/ReportFields.h"

namespace {

// Rebuilds a result record from a parsed JSON tree, checking the kind of each field it interprets
// and copying the machine, the self checks and unknown members as they stand. ReadResult drives
// it, handing each entry of the figures array to ReadFigure, which uses ReadLabels and ReadRuns.
// The first fault stops the reading and leaves the record partly filled, so a caller must not use
// it after false. The figure helpers word only the fault itself, and ReadResult puts the report's
// name and the figure's index in front.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kLargestWhole = 9007199254740992.0;  // 2^53: every whole number below is exact

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// Takes the result of Find directly, a null pointer counting as not whole. Only Kind::Number is
// accepted, so a Kind::Whole value is refused. With finite bounds NaN and infinities fail the
// comparisons; 32.0 passes and 32.5 does not. Callers rely on the range for their casts to
// integers.
bool IsWhole(const ReportValue* value, double low, double high)
{
    return value && value->kind == ReportValue::Kind::Number && value->number >= low &&
           value->number <= high && std::floor(value->number) == value->number;
}

bool IsText(const ReportValue* value)
{
    return value && value->kind == ReportValue::Kind::Text;
}

// Appends the labels in the report's order, so 'out' must start empty; on a fault the labels
// before it stay there.
bool ReadLabels(const ReportValue& labels, std::vector<FigureLabel>& out, std::string& error)
{
    if (labels.kind != ReportValue::Kind::Object) {
        error = Quoted(field::kFigureLabels) + " is not an object";
        return false;
    }
    for (const auto& member : labels.members) {
        const ReportValue& value = member.second;
        if (IsText(&value))
            out.push_back(FigureLabel::Text(member.first, value.text));
        else if (IsWhole(&value, -kLargestWhole, kLargestWhole))
            out.push_back(FigureLabel::Whole(member.first, static_cast<int64_t>(value.number)));
        else {
            error = "label " + Quoted(member.first) + " is neither a text nor a whole number";
            return false;
        }
    }
    return true;
}

bool ReadRuns(const ReportValue* runs, std::vector<double>& out, std::string& error)
{
    if (!runs || runs->kind != ReportValue::Kind::Array) {
        error = "no " + Quoted(field::kRuns) + " array";
        return false;
    }
    out.reserve(runs->items.size());
    for (const ReportValue& run : runs->items) {
        // A null keeps its place as NaN, so the position in the list stays the run's number: 1.5,
        // null, 2 is read as 1.5, NaN, 2. It mirrors the writer, for which a NaN is a missing
        // value.
        if (run.kind == ReportValue::Kind::Null)
            out.push_back(kNaN);
        else if (run.kind == ReportValue::Kind::Number)
            out.push_back(run.number);
        else {
            error = Quoted(field::kRuns) + " holds something other than numbers and null";
            return false;
        }
    }
    return true;
}

// Fills a figure that must be freshly made, since labels and runs are appended. Name, unit,
// direction and runs are required; labels and judged may be absent. The stored median and
// percentiles are not looked at, and decimals keeps its default because the report has no such
// member.
bool ReadFigure(const ReportValue& item, ResultFigure& figure, std::string& error)
{
    if (item.kind != ReportValue::Kind::Object) {
        error = "is not an object";
        return false;
    }
    const ReportValue* name = item.Find(field::kName);
    if (!IsText(name) || name->text.empty()) {
        error = "has no " + Quoted(field::kName);
        return false;
    }
    figure.name = name->text;
    const ReportValue* labels = item.Find(field::kFigureLabels);
    if (labels && !ReadLabels(*labels, figure.labels, error))
        return false;
    const ReportValue* unit = item.Find(field::kFigureUnit);
    // IsText comes first so that a missing member, a null pointer, is never followed.
    if (!IsText(unit) || !UnitFromName(unit->text, figure.unit)) {
        error = "has no known " + Quoted(field::kFigureUnit);
        return false;
    }
    const ReportValue* better = item.Find(field::kFigureBetter);
    if (!IsText(better) || !BetterFromName(better->text, figure.better)) {
        error = Quoted(field::kFigureBetter) + " is not \"higher\" or \"lower\"";
        return false;
    }
    const ReportValue* judged = item.Find(field::kFigureJudged);
    if (judged && judged->kind != ReportValue::Kind::Bool) {
        error = Quoted(field::kFigureJudged) + " is not true or false";
        return false;
    }
    // A figure without the member counts as judged, the same as the default in ResultFigure.
    figure.judged = !judged || judged->boolean;
    return ReadRuns(item.Find(field::kRuns), figure.runs, error);
}

// Has to name each key that ReadResult handles itself. A key left out here would also land in
// detail, and ResultAsValue would then write it twice.
bool IsRecordMember(const std::string& key)
{
    for (const char* own : {field::kTest, field::kFormatVersion, field::kParameters, field::kRuns,
                            field::kFigures, field::kWarnings, field::kMachine, field::kSelfChecks})
        if (key == own)
            return true;
    return false;
}

}  // namespace

bool CheckFormatVersion(const ReportValue& report, const std::string& name, std::string& error)
{
    // Find gives nullptr for anything but an object too, so a report that is no object passes
    // here; ReadResult refuses it before this call.
    const ReportValue* version = report.Find(field::kFormatVersion);
    if (!version)
        return true;
    const std::string in = name + ": ";
    if (!IsWhole(version, 1, 1e9)) {
        error = in + Quoted(field::kFormatVersion) + " is not a whole number of 1 or more";
        return false;
    }
    // With version 3 and a reader that goes up to 2, the message names 3 as the version needed and
    // 2 as the newest read here.
    if (version->number > kReadableReportFormat) {
        error = in + "report format version " + std::to_string(static_cast<long long>(version->number)) +
                "; reading it needs a tarvolen-cli that reads version " +
                std::to_string(static_cast<long long>(version->number)) + " (this one reads up to " +
                std::to_string(kReadableReportFormat) + ")";
        return false;
    }
    return true;
}

bool ReadResult(const ReportValue& report, const std::string& name, ResultRecord& record,
                std::string& error)
{
    // Clears what an earlier read left, since warnings and detail are appended to below.
    record = ResultRecord();
    const std::string in = name + ": ";
    if (report.kind != ReportValue::Kind::Object) {
        error = in + "not a JSON object";
        return false;
    }
    const ReportValue* test = report.Find(field::kTest);
    if (!IsText(test) || test->text.empty()) {
        error = in + "no " + Quoted(field::kTest) + " name";
        return false;
    }
    record.test = test->text;
    // Checked before the fields below, so that a newer report is refused for its version and not
    // for a field whose form has changed. The error already starts with the report's name, so no
    // prefix is added.
    if (!CheckFormatVersion(report, name, error))
        return false;
    const ReportValue* version = report.Find(field::kFormatVersion);
    // The cast relies on CheckFormatVersion having accepted the number. An absent version means 1,
    // not the record's default, which is the version this program writes.
    record.formatVersion = version ? static_cast<int>(version->number) : 1;
    const ReportValue* parameters = report.Find(field::kParameters);
    if (parameters && parameters->kind != ReportValue::Kind::Object) {
        error = in + Quoted(field::kParameters) + " is not an object";
        return false;
    }
    if (parameters)
        record.parameters = *parameters;
    const ReportValue* runs = report.Find(field::kRuns);
    if (runs && !IsWhole(runs, 1, 1e9)) {
        error = in + Quoted(field::kRuns) + " is not a whole number of 1 or more";
        return false;
    }
    record.runs = runs ? static_cast<int>(runs->number) : 1;
    const ReportValue* figures = report.Find(field::kFigures);
    if (figures && figures->kind != ReportValue::Kind::Array) {
        error = in + Quoted(field::kFigures) + " is not an array";
        return false;
    }
    if (figures) {
        // Makes default figures for ReadFigure to fill in place. If the second one lacks a name,
        // the error reads: the report's name, then figures[1] has no "name".
        record.figures.resize(figures->items.size());
        for (size_t i = 0; i < figures->items.size(); ++i) {
            std::string why;
            if (!ReadFigure(figures->items[i], record.figures[i], why)) {
                error = in + field::kFigures + "[" + std::to_string(i) + "] " + why;
                return false;
            }
        }
    }
    const ReportValue* warnings = report.Find(field::kWarnings);
    if (warnings && warnings->kind != ReportValue::Kind::Array) {
        error = in + Quoted(field::kWarnings) + " is not an array";
        return false;
    }
    if (warnings)
        for (const ReportValue& warning : warnings->items) {
            if (!IsText(&warning)) {
                error = in + Quoted(field::kWarnings) + " holds something other than texts";
                return false;
            }
            record.warnings.push_back(warning.text);
        }
    if (const ReportValue* machine = report.Find(field::kMachine))
        record.machine = *machine;
    if (const ReportValue* checks = report.Find(field::kSelfChecks))
        record.selfChecks = *checks;
    // What is left over keeps its order in detail, so writing the record again puts these members
    // back at the top level.
    for (const auto& member : report.members)
        if (!IsRecordMember(member.first))
            record.detail.Add(member.first, member.second);
    return true;
}
