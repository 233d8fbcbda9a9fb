// The units, directions and keys of a result's figures.
#include "report/ResultRecord.h"

#include <algorithm>

#include <limits>
#include <utility>

namespace {

struct UnitEntry
{
    FigureUnit unit;
    const char* name;
    const char* baseName;
    double timesBase;  // the value in the base unit is value × timesBase / perBase: a division
    double perBase;    // by 1e9 gives 122.735 ns as 1.22735e-07, a product with 1e-9 does not
};

const UnitEntry kUnits[] = {
    {FigureUnit::MibPerSecond, "MiB/s", "bytes_per_second", 1048576.0, 1.0},
    {FigureUnit::Nanoseconds, "ns", "seconds", 1.0, 1e9},
    {FigureUnit::Microseconds, "us", "seconds", 1.0, 1e6},
    {FigureUnit::Ratio, "ratio", "ratio", 1.0, 1.0},
    {FigureUnit::Count, "count", "", 1.0, 1.0},
};

const UnitEntry& EntryOf(FigureUnit unit)
{
    for (const UnitEntry& entry : kUnits)
        if (entry.unit == unit)
            return entry;
    return kUnits[0];
}

}  // namespace

const char* UnitName(FigureUnit unit)
{
    return EntryOf(unit).name;
}

bool UnitFromName(const std::string& name, FigureUnit& unit)
{
    for (const UnitEntry& entry : kUnits)
        if (name == entry.name) {
            unit = entry.unit;
            return true;
        }
    return false;
}

double InBaseUnit(FigureUnit unit, double value)
{
    const UnitEntry& entry = EntryOf(unit);
    return value * entry.timesBase / entry.perBase;
}

const char* BaseUnitName(FigureUnit unit)
{
    return EntryOf(unit).baseName;
}

const char* BetterName(Better better)
{
    return better == Better::Higher ? "higher" : "lower";
}

bool BetterFromName(const std::string& name, Better& better)
{
    if (name != "higher" && name != "lower")
        return false;
    better = name == "higher" ? Better::Higher : Better::Lower;
    return true;
}

FigureLabel FigureLabel::Whole(const std::string& name, int64_t number)
{
    FigureLabel label;
    label.name = name;
    label.whole = true;
    label.number = number;
    return label;
}

FigureLabel FigureLabel::Text(const std::string& name, const std::string& text)
{
    FigureLabel label;
    label.name = name;
    label.text = text;
    return label;
}

std::string FigureLabel::ValueText() const
{
    return whole ? std::to_string(number) : text;
}

namespace {

// A label's value as a key holds it: as it is, or quoted with its quotes and backslashes
// escaped where it holds what the key's own syntax uses, so that no two labellings meet.
std::string KeyValue(const FigureLabel& label)
{
    const std::string value = label.ValueText();
    if (!value.empty() && value.find_first_of(",={}\"\\") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string ResultFigure::Key() const
{
    // By the labels' names, not their order in the report: a writer that lists them in
    // another order, or adds one in between, still pairs with the reports before it.
    std::vector<const FigureLabel*> sorted;
    for (const FigureLabel& label : labels)
        sorted.push_back(&label);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FigureLabel* a, const FigureLabel* b) { return a->name < b->name; });
    std::string key = name + "{";
    for (size_t i = 0; i < sorted.size(); ++i)
        key += (i ? "," : "") + sorted[i]->name + "=" + KeyValue(*sorted[i]);
    return key + "}";
}

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "16 KB" for a size in KB, "L1 stage" for a measurement's own name, "kernel read-256" else.
std::string LabelForPeople(const FigureLabel& label)
{
    if (label.whole && EndsWith(label.name, "_kb"))
        return label.ValueText() + " KB";
    if (label.name == "measurement")
        return label.ValueText();
    return label.name + " " + label.ValueText();
}

}  // namespace

std::string ResultFigure::Where() const
{
    std::string where;
    for (size_t i = 0; i < labels.size(); ++i)
        where += (i ? ", " : "") + LabelForPeople(labels[i]);
    return where;
}

ResultFigure MakeFigure(const std::string& name, std::vector<FigureLabel> labels, FigureUnit unit,
                        Better better, int decimals, std::vector<double> runs)
{
    ResultFigure figure;
    figure.name = name;
    figure.labels = std::move(labels);
    figure.unit = unit;
    figure.better = better;
    figure.decimals = decimals;
    figure.runs = std::move(runs);
    return figure;
}

ResultFigure RateFigure(const std::string& name, std::vector<FigureLabel> labels, int decimals,
                        std::vector<double> runs)
{
    return MakeFigure(name, std::move(labels), FigureUnit::MibPerSecond, Better::Higher, decimals,
                      std::move(runs));
}

ResultFigure LatencyFigure(const std::string& name, std::vector<FigureLabel> labels, int decimals,
                           std::vector<double> runs)
{
    return MakeFigure(name, std::move(labels), FigureUnit::Nanoseconds, Better::Lower, decimals,
                      std::move(runs));
}

std::vector<double> PaddedRuns(std::vector<double> runs, size_t count)
{
    if (runs.size() < count)
        runs.resize(count, std::numeric_limits<double>::quiet_NaN());
    return runs;
}
