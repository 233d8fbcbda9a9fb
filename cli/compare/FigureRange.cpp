// Walking a report for its figures by their keys, wherever a test's report puts them.
#include "cli/compare/FigureRange.h"

#include "cli/compare/CompareReports.h"
#include "engine/ShortestNumber.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"

namespace {

// What a figure's number must be, and the words that say so when it is not.
struct FigureKind
{
    double smallest;
    const char* what;
};

const FigureKind kRateOrLatency = {
    kSmallestFigure, "a rate or latency (those lie within 1e-6 to 1e12, or are null where missing)"};
const FigureKind kCount = {
    kSmallestFigure, "a count of misses in flight (those lie within 1e-6 to 1e12, or are null where missing)"};
const FigureKind kLoadRate = {
    0, "a load's rate (those lie within 0 to 1e12, 0 where the load moved nothing, or are null where missing)"};

bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithoutEnd(const std::string& text, const char* end)
{
    return text.substr(0, text.size() - std::string(end).size());
}

std::string WithoutStart(const std::string& text, const char* start)
{
    const std::string head(start);
    return text.compare(0, head.size(), head) == 0 ? text.substr(head.size()) : text;
}

// "latency_ns_runs_p10" -> "latency_ns": a figure's runs and their spread are that figure.
std::string FigureStem(const std::string& key)
{
    for (const char* runs : {"_runs_p10", "_runs_p90", "_runs"})
        if (EndsWith(key, runs))
            return WithoutEnd(key, runs);
    return key;
}

// "thread_precise_rates" -> "rates": the runner's summaries of its stored, precise and
// per-thread rates.
bool IsRunSummary(const std::string& stem)
{
    const std::string summary = WithoutStart(WithoutStart(stem, "thread_"), "precise_");
    for (const char* name : {field::kMedian, field::kMin, field::kMax, field::kP10, field::kP90, field::kRates})
        if (summary == name)
            return true;
    return false;
}

// "mb_s", "copy_mb_s": the key names the unit, alone or after what it measured.
bool InUnit(const std::string& stem, const char* unit)
{
    return stem == unit || EndsWith(stem, ("_" + std::string(unit)).c_str());
}

// The kind of figure a key holds, or none.
const FigureKind* KindOfKey(const std::string& key)
{
    const std::string stem = FigureStem(key);
    if (stem == "bandwidth_mb_s")
        return &kLoadRate;
    if (stem == field::kMissesInFlight)
        return &kCount;
    if (stem == "delay_ns" || stem == field::kTlbNs)
        return nullptr;
    if (InUnit(stem, "mb_s") || InUnit(stem, "mib_s") || InUnit(stem, "ns") || stem == field::kNsPerLoad ||
        IsRunSummary(stem))
        return &kRateOrLatency;
    return nullptr;
}

// The runs of an entry of a format 2 report's "figures": "figures[3].runs".
bool IsFiguresRuns(const std::string& path, const std::string& key)
{
    static const std::string figures = std::string(field::kFigures) + "[";
    return key == field::kRuns && path.compare(0, figures.size(), figures) == 0 &&
           path.find('.') == std::string::npos;
}

// A report's own members that hold no figures: the machine, its checks, what was asked.
bool HoldsNoFigures(const std::string& path, const std::string& key)
{
    return path.empty() && (key == field::kMachine || key == field::kSelfChecks || key == field::kParameters);
}

// A key as a path writes it: plain when it is a name, quoted and escaped as JSON otherwise.
std::string PathPart(const std::string& key)
{
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return JsonString(key);
    return key.empty() ? JsonString(key) : key;
}

class FigureWalk
{
public:
    explicit FigureWalk(const std::string& name) : m_name(name) {}

    // 'kind': the figure the numbers of 'value' are, null where they are none; an object
    // inside a figure's value (c2c's {"median_ns", "pairs"}) names its own figures.
    bool Walk(const ReportValue& value, const std::string& path, const FigureKind* kind)
    {
        switch (value.kind) {
        case ReportValue::Kind::Number:
            if (!kind || (value.number >= kind->smallest && value.number <= kLargestFigure))
                return true;
            error = m_name + ": " + path + " is " + ShortestText(value.number) + ", not " + kind->what;
            return false;
        case ReportValue::Kind::Array:
            for (size_t i = 0; i < value.items.size(); ++i)
                if (!Walk(value.items[i], path + "[" + std::to_string(i) + "]", kind))
                    return false;
            return true;
        case ReportValue::Kind::Object:
            for (const auto& member : value.members) {
                if (HoldsNoFigures(path, member.first))
                    continue;
                const std::string inner = (path.empty() ? "" : path + ".") + PathPart(member.first);
                const FigureKind* inside =
                    IsFiguresRuns(path, member.first) ? &kRateOrLatency : KindOfKey(member.first);
                if (!Walk(member.second, inner, inside))
                    return false;
            }
            return true;
        default:
            return true;
        }
    }

    std::string error;

private:
    const std::string& m_name;
};

}  // namespace

bool CheckFigureRanges(const ReportValue& report, const std::string& name, std::string& error)
{
    FigureWalk walk(name);
    if (walk.Walk(report, "", nullptr))
        return true;
    error = walk.error;
    return false;
}

bool CheckLoadedReport(const ReportValue& report, const std::string& name, std::string& error)
{
    return CheckFormatVersion(report, name, error) && CheckFigureRanges(report, name, error);
}
