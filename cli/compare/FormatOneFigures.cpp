// The figures of format 1 reports, by the fields each test's report put them in.
#include "cli/compare/FormatOneFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/ReportFields.h"
#include "report/ResultReader.h"

namespace {

// Stands for a null in the report, so a missing median or run keeps its place instead of being
// dropped.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The field 'name' serves twice: ReadMeasurement looks it up in the item and also gives it to the
// figure, until NameAsTheNewest puts laterName in its place.
struct ShapeFigure
{
    const char* name;  // the field of its median
    const char* runs;  // the array of its runs
    const char* laterName;  // the same figure's name in reports of format 2
    FigureUnit unit;
    Better better;
    bool judged;
};

struct TestShape
{
    const char* test;
    const char* list;  // the array of measurements
    std::vector<ShapeFigure> figures;
};

// Its last value keeps the stored rate out of the judging; the precise rate below carries true, so
// one of a measurement's two rates decides, not both.
const ShapeFigure kStoredRate = {field::kMedian, field::kRates, "rate", FigureUnit::MibPerSecond,
                                 Better::Higher, false};
const ShapeFigure kPreciseRate = {field::kPreciseMedian, field::kPreciseRates, "precise_rate",
                                  FigureUnit::MibPerSecond, Better::Higher, true};

// The test's name picks the array to read and the fields in each item. A row added here makes
// IsFormatOneTest true for that test at once, but how its measurements are named and labelled is
// still chosen by test name in MeasurementName and ReadFormatOneFigures.
const TestShape kShapes[] = {
    {"sweep", field::kMeasurements, {kStoredRate, kPreciseRate}},
    {"cache", field::kMeasurements, {kStoredRate, kPreciseRate}},
    {"width", field::kMeasurements, {kStoredRate, kPreciseRate}},
    {"scan", field::kPoints,
     {{field::kCopyMbS, field::kCopyMbSRuns, "copy_rate", FigureUnit::MibPerSecond, Better::Higher, true},
      {field::kLatencyNs, field::kLatencyNsRuns, "latency", FigureUnit::Nanoseconds, Better::Lower, true}}},
};

// Returns a pointer into the constant table, or null for a test that has no row.
const TestShape* ShapeOf(const std::string& test)
{
    for (const TestShape& shape : kShapes)
        if (test == shape.test)
            return &shape;
    return nullptr;
}

// Takes the result of Find directly: a null pointer, another kind or a fraction gives false. The
// bounds also make the callers' later casts to integers fit.
bool IsWhole(const ReportValue* value, double low, double high)
{
    return value && value->kind == ReportValue::Kind::Number && value->number >= low &&
           value->number <= high && std::floor(value->number) == value->number;
}

std::string Quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

// The cast drops the ".000000" that std::to_string writes after a double, so 16.0 becomes "16".
// Callers check with IsWhole first, as a fraction would be cut off.
std::string WholeText(double value)
{
    return std::to_string(static_cast<long long>(value));
}

// The name of measurement 'index' of a sweep, cache or width report.
std::string MeasurementName(const std::string& test, const ReportValue& parameters, size_t index)
{
    // The position in the array decides the name, so these lists must stay in the order of the
    // report's entries. An entry past the end falls through: a fourth one in a cache report is
    // "measurement 4".
    static const char* const cacheStages[] = {"L1 stage", "L2 stage", "main memory"};
    static const char* const widths[] = {"8-bit", "16-bit", "32-bit", "64-bit MMX"};
    if (test == "cache" && index < 3)
        return cacheStages[index];
    if (test == "width" && index < 4)
        return widths[index];
    const ReportValue* start = parameters.Find(field::kStartMb);
    const ReportValue* step = parameters.Find(field::kStepMb);
    // Start 16 and step 16 name index 2 "48 MB". A step of at least 1 keeps two entries of one
    // sweep from getting the same name, which is also their label.
    if (test == "sweep" && IsWhole(start, 0, 1e6) && IsWhole(step, 1, 1e6))
        return WholeText(start->number + step->number * static_cast<double>(index)) + " MB";
    return "measurement " + std::to_string(index + 1);
}

// A number or null (NaN); false for anything else.
bool NumberOrNull(const ReportValue& value, double& out)
{
    // 'out' is left unset when this returns false, so callers must not read it then.
    if (value.kind == ReportValue::Kind::Number)
        out = value.number;
    else if (value.kind == ReportValue::Kind::Null)
        out = kNaN;
    else
        return false;
    return true;
}

// One measurement's figures; 'where' names it in errors.
bool ReadMeasurement(const ReportValue& item, const TestShape& shape, const FigureLabel& label,
                     const std::string& measurement, const std::string& where,
                     std::vector<PlacedFigure>& out, std::string& error)
{
    // Figures go into 'out' one by one; when a later one fails, those already added stay there.
    for (const ShapeFigure& shapeFigure : shape.figures) {
        PlacedFigure placed;
        const ReportValue* value = item.Find(shapeFigure.name);
        // A field that is absent is an error, while one that is present and null is read as NaN.
        if (!value || !NumberOrNull(*value, placed.median)) {
            error = where + ": " + Quoted(shapeFigure.name) + " is not a number or null";
            return false;
        }
        ResultFigure& figure = placed.figure;
        figure.name = shapeFigure.name;
        figure.labels = {label};
        figure.unit = shapeFigure.unit;
        figure.better = shapeFigure.better;
        figure.judged = shapeFigure.judged;
        // The runs are optional (older reports): without them there is no interval.
        if (const ReportValue* runs = item.Find(shapeFigure.runs)) {
            if (runs->kind != ReportValue::Kind::Array) {
                error = where + ": " + Quoted(shapeFigure.runs) + " is not an array";
                return false;
            }
            for (const ReportValue& run : runs->items) {
                double number;
                if (!NumberOrNull(run, number)) {
                    error = where + ": " + Quoted(shapeFigure.runs) + " holds other than numbers and null";
                    return false;
                }
                // Null runs are kept as NaN, so the list has the length and order of the report's
                // array.
                figure.runs.push_back(number);
            }
        }
        // The key needs the name and labels set above. The place is the key with the name cut off
        // its front, so the figures of one item share a place; this relies on Key() starting with
        // the name.
        placed.key = figure.Key();
        placed.place = placed.key.substr(figure.name.size());
        placed.measurement = measurement;
        out.push_back(std::move(placed));
    }
    return true;
}

}  // namespace

bool IsFormatOneTest(const std::string& test)
{
    return ShapeOf(test) != nullptr;
}

// The caller sets out.test beforehand, as it selects the shape. Parameters, runs and figures are
// filled in as they are read, so after a false return 'out' may be half filled and is not to be
// used.
bool ReadFormatOneFigures(const ReportValue& report, const std::string& name, ReportFigures& out,
                          std::string& error)
{
    const std::string in = name + ": ";
    const TestShape* shape = ShapeOf(out.test);
    // The message says the report holds no "figures" without looking, so the caller has to have
    // settled that first.
    if (!shape) {
        error = in + Quoted(field::kTest) + " is not sweep, cache, width or scan, and the report "
                "holds no " + Quoted(field::kFigures);
        return false;
    }
    const ReportValue* parameters = report.Find(field::kParameters);
    if (!parameters || parameters->kind != ReportValue::Kind::Object) {
        error = in + "no " + Quoted(field::kParameters) + " object";
        return false;
    }
    out.parameters = *parameters;
    const ReportValue* runs = report.Find(field::kRuns);
    // The upper bound of 1e9 lets the count fit the int it is cast to.
    if (!IsWhole(runs, 1, 1e9)) {
        error = in + Quoted(field::kRuns) + " is not a whole number of 1 or more";
        return false;
    }
    out.runs = static_cast<int>(runs->number);
    const ReportValue* list = report.Find(shape->list);
    if (!list || list->kind != ReportValue::Kind::Array) {
        error = in + "no " + Quoted(shape->list) + " array";
        return false;
    }
    // Scan points are labelled by their size, so they pair by size even where two reports list
    // them at different positions; the other tests are labelled by the measurement's name.
    const bool bySize = out.test == "scan";
    for (size_t i = 0; i < list->items.size(); ++i) {
        const ReportValue& item = list->items[i];
        // Errors point at the entry, counted from 0, as in "A.json: points[2]".
        const std::string where = in + shape->list + "[" + std::to_string(i) + "]";
        if (item.kind != ReportValue::Kind::Object) {
            error = where + " is not an object";
            return false;
        }
        FigureLabel label;
        std::string measurement;
        if (bySize) {
            const ReportValue* size = item.Find(field::kSizeKb);
            // Up to 1e12 a double holds whole numbers exactly, so the cast to int64_t changes
            // nothing.
            if (!IsWhole(size, 1, 1e12)) {
                error = where + ": " + Quoted(field::kSizeKb) + " is not a whole number of 1 or more";
                return false;
            }
            label = FigureLabel::Whole(field::kSizeKb, static_cast<int64_t>(size->number));
            measurement = WholeText(size->number) + " KB";
        } else {
            // Reads out.parameters, which therefore has to be stored before this loop.
            measurement = MeasurementName(out.test, out.parameters, i);
            label = FigureLabel::Text(field::kMeasurement, measurement);
        }
        if (!ReadMeasurement(item, *shape, label, measurement, where, out.figures, error))
            return false;
    }
    return true;
}

// Has to run before figures are paired, since it changes their keys. It needs the whole set of
// reports: when all are of format 1 their names already agree and are left alone.
void NameAsTheNewest(std::vector<ReportFigures>& reports)
{
    const bool anyLater = std::any_of(reports.begin(), reports.end(),
                                      [](const ReportFigures& r) { return r.format > 1; });
    if (!anyLater)
        return;
    for (ReportFigures& report : reports) {
        const TestShape* shape = ShapeOf(report.test);
        if (!shape || report.format != 1)
            continue;
        for (PlacedFigure& placed : report.figures)
            for (const ShapeFigure& shapeFigure : shape->figures)
                if (placed.figure.name == shapeFigure.name) {
                    // The key is rebuilt because it contains the name; the place holds only the
                    // labels and stays valid. The loop ends here because the name it compares has
                    // just changed.
                    placed.figure.name = shapeFigure.laterName;
                    placed.key = placed.figure.Key();
                    break;
                }
    }
}
