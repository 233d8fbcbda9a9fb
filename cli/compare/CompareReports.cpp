// Reading the figures out of two reports and pairing them.
#include "cli/compare/CompareReports.h"

#include <cmath>
#include <limits>
#include <map>

#include "report/ReportFields.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// What a report of one test holds, read and checked.
struct TestShape;

struct ReportFigures
{
    std::string test;
    const TestShape* shape = nullptr;  // the test's fields, found by its name
    const JsonValue* parameters = nullptr;
    int runs = 0;
    std::vector<std::string> keys;    // what pairs a measurement with the other report's
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;  // per measurement, per figure; NaN for null
};

struct TestShape
{
    const char* test;
    const char* list;                 // the array of measurements
    std::vector<const char*> figures;
};

const TestShape kShapes[] = {
    {"sweep", field::kMeasurements, {field::kMedian, field::kPreciseMedian}},
    {"cache", field::kMeasurements, {field::kMedian, field::kPreciseMedian}},
    {"width", field::kMeasurements, {field::kMedian, field::kPreciseMedian}},
    {"scan", field::kPoints, {field::kCopyMbS, field::kLatencyNs}},
};

bool IsWhole(const JsonValue* value, double low, double high)
{
    return value && value->kind == JsonValue::Kind::Number && value->number >= low &&
           value->number <= high && std::floor(value->number) == value->number;
}

// A field's name as the refusals name it: "runs".
std::string Quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

std::string WholeText(double value)
{
    return std::to_string(static_cast<long long>(value));
}

// The name of measurement 'index' of a sweep, cache or width report.
std::string MeasurementName(const std::string& test, const JsonValue& parameters, size_t index)
{
    static const char* const cacheStages[] = {"L1 stage", "L2 stage", "main memory"};
    static const char* const widths[] = {"8-bit", "16-bit", "32-bit", "64-bit MMX"};
    if (test == "cache" && index < 3)
        return cacheStages[index];
    if (test == "width" && index < 4)
        return widths[index];
    const JsonValue* start = parameters.Find(field::kStartMb);
    const JsonValue* step = parameters.Find(field::kStepMb);
    if (test == "sweep" && IsWhole(start, 0, 1e6) && IsWhole(step, 1, 1e6))
        return WholeText(start->number + step->number * static_cast<double>(index)) + " MB";
    return "measurement " + std::to_string(index + 1);
}

bool ReadFigures(const JsonValue& report, const std::string& name, ReportFigures& out,
                 std::string& error)
{
    const std::string in = name + ": ";
    if (report.kind != JsonValue::Kind::Object) {
        error = in + "not a JSON object";
        return false;
    }
    const JsonValue* test = report.Find(field::kTest);
    if (!test || test->kind != JsonValue::Kind::String) {
        error = in + "no " + Quoted(field::kTest) + " name";
        return false;
    }
    const TestShape* shape = nullptr;
    for (const TestShape& candidate : kShapes)
        if (test->text == candidate.test)
            shape = &candidate;
    if (!shape) {
        error = in + Quoted(field::kTest) + " is not sweep, cache, width or scan";
        return false;
    }
    out.test = test->text;
    out.shape = shape;
    out.parameters = report.Find(field::kParameters);
    if (!out.parameters || out.parameters->kind != JsonValue::Kind::Object) {
        error = in + "no " + Quoted(field::kParameters) + " object";
        return false;
    }
    const JsonValue* runs = report.Find(field::kRuns);
    if (!IsWhole(runs, 1, 1e9)) {
        error = in + Quoted(field::kRuns) + " is not a whole number of 1 or more";
        return false;
    }
    out.runs = static_cast<int>(runs->number);
    const JsonValue* list = report.Find(shape->list);
    if (!list || list->kind != JsonValue::Kind::Array) {
        error = in + "no " + Quoted(shape->list) + " array";
        return false;
    }
    for (size_t i = 0; i < list->items.size(); ++i) {
        const JsonValue& item = list->items[i];
        const std::string where = in + shape->list + "[" + std::to_string(i) + "]";
        if (item.kind != JsonValue::Kind::Object) {
            error = where + " is not an object";
            return false;
        }
        if (out.test == "scan") {
            const JsonValue* size = item.Find(field::kSizeKb);
            if (!IsWhole(size, 1, 1e12)) {
                error = where + ": " + Quoted(field::kSizeKb) + " is not a whole number of 1 or more";
                return false;
            }
            out.keys.push_back(WholeText(size->number));
            out.names.push_back(WholeText(size->number) + " KB");
        } else {
            out.keys.push_back(std::to_string(i));
            out.names.push_back(MeasurementName(out.test, *out.parameters, i));
        }
        std::vector<double> values;
        for (const char* figure : shape->figures) {
            const JsonValue* value = item.Find(figure);
            if (value && value->kind == JsonValue::Kind::Number) {
                values.push_back(value->number);
            } else if (value && value->kind == JsonValue::Kind::Null) {
                values.push_back(kNaN);
            } else {
                error = where + ": " + Quoted(figure) + " is not a number or null";
                return false;
            }
        }
        out.values.push_back(values);
    }
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < out.keys.size(); ++i)
        if (!seen.emplace(out.keys[i], i).second) {
            error = in + "the size " + out.names[i] + " appears twice";
            return false;
        }
    return true;
}

double Ratio(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b) || !(a > 0))
        return kNaN;
    const double ratio = b / a;
    return std::isfinite(ratio) ? ratio : kNaN;
}

}  // namespace

bool CompareReports(const JsonValue& a, const JsonValue& b, const std::string& nameA,
                    const std::string& nameB, Comparison& comparison, std::string& error)
{
    comparison = Comparison();
    ReportFigures first;
    ReportFigures second;
    if (!ReadFigures(a, nameA, first, error) || !ReadFigures(b, nameB, second, error))
        return false;
    if (first.test != second.test) {
        error = "the reports are of different tests: " + nameA + " is " + first.test + ", " +
                nameB + " is " + second.test;
        return false;
    }
    if (WriteJson(*first.parameters, true) != WriteJson(*second.parameters, true)) {
        error = "the reports have different parameters: " + nameA + " has " +
                WriteJson(*first.parameters, true) + ", " + nameB + " has " +
                WriteJson(*second.parameters, true);
        return false;
    }
    const TestShape* shape = first.shape;

    comparison.test = first.test;
    comparison.parameters = *first.parameters;
    comparison.runsA = first.runs;
    comparison.runsB = second.runs;
    std::map<std::string, size_t> inB;
    for (size_t k = 0; k < second.keys.size(); ++k)
        inB.emplace(second.keys[k], k);
    std::vector<bool> pairedInB(second.keys.size(), false);
    for (size_t i = 0; i < first.keys.size(); ++i) {
        const auto found = inB.find(first.keys[i]);
        if (found == inB.end()) {
            comparison.notes.push_back(first.names[i] + ": only in A");
            continue;
        }
        const size_t k = found->second;
        pairedInB[k] = true;
        ComparedMeasurement measurement;
        measurement.name = first.names[i];
        for (size_t f = 0; f < shape->figures.size(); ++f)
            measurement.figures.push_back({shape->figures[f], first.values[i][f],
                                           second.values[k][f],
                                           Ratio(first.values[i][f], second.values[k][f])});
        comparison.measurements.push_back(measurement);
    }
    for (size_t k = 0; k < second.keys.size(); ++k)
        if (!pairedInB[k])
            comparison.notes.push_back(second.names[k] + ": only in B");
    return true;
}
