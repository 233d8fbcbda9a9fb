// Reading the figures out of two reports and pairing them.
#include "cli/compare/CompareReports.h"

#include <cmath>
#include <limits>
#include <algorithm>
#include <map>
#include <system_error>
#include <thread>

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
    std::vector<std::vector<std::vector<double>>> runLists;  // per measurement, per figure, per run
};

struct ShapeFigure
{
    const char* name;
    const char* runs;  // the array of its runs
    Better better;
    bool judged;
};

struct TestShape
{
    const char* test;
    const char* list;                 // the array of measurements
    std::vector<ShapeFigure> figures;
};

const ShapeFigure kStoredRate = {field::kMedian, field::kRates, Better::Higher, false};
const ShapeFigure kPreciseRate = {field::kPreciseMedian, field::kPreciseRates, Better::Higher, true};

const TestShape kShapes[] = {
    {"sweep", field::kMeasurements, {kStoredRate, kPreciseRate}},
    {"cache", field::kMeasurements, {kStoredRate, kPreciseRate}},
    {"width", field::kMeasurements, {kStoredRate, kPreciseRate}},
    {"scan", field::kPoints,
     {{field::kCopyMbS, field::kCopyMbSRuns, Better::Higher, true},
      {field::kLatencyNs, field::kLatencyNsRuns, Better::Lower, true}}},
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
    if (!CheckFormatVersion(report, name, error))
        return false;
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
        std::vector<std::vector<double>> figureRuns;
        for (const ShapeFigure& figure : shape->figures) {
            const JsonValue* value = item.Find(figure.name);
            if (value && value->kind == JsonValue::Kind::Number) {
                values.push_back(value->number);
            } else if (value && value->kind == JsonValue::Kind::Null) {
                values.push_back(kNaN);
            } else {
                error = where + ": " + Quoted(figure.name) + " is not a number or null";
                return false;
            }
            // The runs are optional (older reports): without them there is no interval.
            figureRuns.emplace_back();
            const JsonValue* runList = item.Find(figure.runs);
            if (!runList)
                continue;
            if (runList->kind != JsonValue::Kind::Array) {
                error = where + ": " + Quoted(figure.runs) + " is not an array";
                return false;
            }
            for (const JsonValue& run : runList->items) {
                if (run.kind == JsonValue::Kind::Number) {
                    figureRuns.back().push_back(run.number);
                } else if (run.kind == JsonValue::Kind::Null) {
                    figureRuns.back().push_back(kNaN);
                } else {
                    error = where + ": " + Quoted(figure.runs) + " holds other than numbers and null";
                    return false;
                }
            }
        }
        out.values.push_back(values);
        out.runLists.push_back(std::move(figureRuns));
    }
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < out.keys.size(); ++i)
        if (!seen.emplace(out.keys[i], i).second) {
            error = in + "the size " + out.names[i] + " appears twice";
            return false;
        }
    return true;
}

using MemberIndex = std::map<std::string, const JsonValue*>;

MemberIndex IndexOf(const JsonValue& object)
{
    MemberIndex index;
    for (const auto& member : object.members)
        index.emplace(member.first, &member.second);
    return index;
}

// The first parameter whose value differs, or that only one report has; "" when none. Found
// through an index of each side, so many parameters cost n log n, not n squared.
std::string FirstDifference(const JsonValue& a, const JsonValue& b)
{
    const MemberIndex inA = IndexOf(a), inB = IndexOf(b);
    for (const auto& member : a.members) {
        const auto other = inB.find(member.first);
        if (other == inB.end() || WriteJson(member.second, true) != WriteJson(*other->second, true))
            return member.first;
    }
    for (const auto& member : b.members)
        if (inA.find(member.first) == inA.end())
            return member.first;
    return "";
}

// Both reports of the same test and parameters, or 'error' saying how they differ.
bool SameTestAndParameters(const ReportFigures& first, const ReportFigures& second,
                           const std::string& nameA, const std::string& nameB, std::string& error)
{
    if (first.test != second.test) {
        error = "the reports are of different tests: " + nameA + " is " + first.test + ", " +
                nameB + " is " + second.test;
        return false;
    }
    const std::string difference = FirstDifference(*first.parameters, *second.parameters);
    if (!difference.empty()) {
        error = "the reports have different parameters: " + nameA + " has " +
                WriteJson(*first.parameters, true) + ", " + nameB + " has " +
                WriteJson(*second.parameters, true) + " (first difference: " + difference + ")";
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
    if (!SameTestAndParameters(first, second, nameA, nameB, error))
        return false;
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
        for (size_t f = 0; f < shape->figures.size(); ++f) {
            ComparedFigure figure;
            figure.name = shape->figures[f].name;
            figure.a = first.values[i][f];
            figure.b = second.values[k][f];
            figure.ratio = Ratio(figure.a, figure.b);
            figure.runsA = first.runLists[i][f];
            figure.runsB = second.runLists[k][f];
            figure.better = shape->figures[f].better;
            figure.judged = shape->figures[f].judged;
            measurement.figures.push_back(std::move(figure));
        }
        comparison.measurements.push_back(measurement);
    }
    for (size_t k = 0; k < second.keys.size(); ++k)
        if (!pairedInB[k])
            comparison.notes.push_back(second.names[k] + ": only in B");
    return true;
}

void AddIntervals(Comparison& comparison)
{
    std::vector<ComparedFigure*> figures;
    for (ComparedMeasurement& measurement : comparison.measurements)
        for (ComparedFigure& figure : measurement.figures)
            figures.push_back(&figure);
    // Each figure's bootstrap stands alone with its fixed seed, so the figures are shared out
    // among the processors and the result is the same however many there are.
    const size_t workers = std::max<size_t>(1, std::min<size_t>({std::thread::hardware_concurrency(), 8, figures.size()}));
    const auto share = [&figures, workers](size_t w) {
        for (size_t i = w; i < figures.size(); i += workers)
            figures[i]->interval = CompareMedians(figures[i]->runsA, figures[i]->runsB);
    };
    std::vector<std::thread> team;
    size_t started = 1;
    try {
        for (; started < workers; ++started)
            team.emplace_back(share, started);
    } catch (const std::system_error&) {
        // no more threads: this one takes the shares that found none
    }
    share(0);
    for (size_t w = started; w < workers; ++w)
        share(w);
    for (std::thread& thread : team)
        thread.join();

    std::map<std::string, int> reasons;  // why, and for how many figures
    std::vector<std::string> order;
    for (ComparedMeasurement& measurement : comparison.measurements)
        for (ComparedFigure& figure : measurement.figures) {
            if (figure.runsA.empty() || figure.runsB.empty())
                figure.interval.noInterval = "the reports hold no runs of this figure";
            figure.verdict = VerdictOf(figure.interval, figure.better);
            if (figure.interval.hasInterval && figure.interval.noInterval.empty())
                continue;
            figure.interval.hasInterval = false;
            if (reasons[figure.interval.noInterval]++ == 0)
                order.push_back(figure.interval.noInterval);
        }
    for (const std::string& reason : order) {
        const int count = reasons[reason];
        comparison.noInterval.push_back("no interval for " + std::to_string(count) +
                                        (count == 1 ? " figure: " : " figures: ") + reason);
    }
}

bool GroupReports(const std::vector<JsonValue>& reports, const std::vector<std::string>& names,
                  GroupedReports& group, std::string& error)
{
    group = GroupedReports();
    std::vector<ReportFigures> read(reports.size());
    for (size_t r = 0; r < reports.size(); ++r) {
        if (!ReadFigures(reports[r], names[r], read[r], error))
            return false;
        if (r > 0 && !SameTestAndParameters(read[0], read[r], names[0], names[r], error))
            return false;
        group.runs.push_back(read[r].runs);
    }
    if (read.empty())
        return true;
    group.test = read[0].test;
    group.parameters = *read[0].parameters;
    std::vector<std::map<std::string, size_t>> index(read.size());
    // How many reports hold each measurement, counted once: asking every report for every
    // report's measurements would cost reports squared, a million look-ups a figure for 1000.
    std::map<std::string, size_t> holders;
    for (size_t r = 0; r < read.size(); ++r)
        for (size_t k = 0; k < read[r].keys.size(); ++k) {
            index[r].emplace(read[r].keys[k], k);
            ++holders[read[r].keys[k]];
        }
    std::map<std::string, bool> noted;
    for (size_t r = 0; r < read.size(); ++r)
        for (size_t i = 0; i < read[r].keys.size(); ++i) {
            const size_t held = holders[read[r].keys[i]];
            if (held < read.size() && !noted[read[r].keys[i]]) {
                noted[read[r].keys[i]] = true;
                group.notes.push_back(read[r].names[i] + ": only in " + std::to_string(held) + " of the " +
                                      std::to_string(read.size()) + " reports");
            }
        }
    const TestShape* shape = read[0].shape;
    for (size_t i = 0; i < read[0].keys.size(); ++i) {
        if (holders[read[0].keys[i]] < read.size())
            continue;
        std::vector<size_t> at;
        for (size_t o = 0; o < read.size(); ++o)
            at.push_back(index[o].find(read[0].keys[i])->second);
        GroupedMeasurement measurement;
        measurement.name = read[0].names[i];
        for (size_t f = 0; f < shape->figures.size(); ++f) {
            measurement.figures.push_back(shape->figures[f].name);
            measurement.better.push_back(shape->figures[f].better);
            measurement.judged.push_back(shape->figures[f].judged);
            std::vector<double> values;
            for (size_t o = 0; o < read.size(); ++o)
                values.push_back(read[o].values[at[o]][f]);
            measurement.values.push_back(values);
        }
        group.measurements.push_back(measurement);
    }
    return true;
}
