// Walking a report for its figures by their keys, wherever a test's report puts them.
#include "cli/compare/FigureRange.h"

#include "cli/compare/CompareReports.h"
#include "engine/ShortestNumber.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"

namespace {

// The keys of rates and latencies, with their runs, in every report kind.
const char* const kFigureKeys[] = {
    field::kMedian, field::kMin, field::kMax, "p10", "p90", field::kRates,
    field::kPreciseMedian, field::kPreciseMin, field::kPreciseMax, "precise_p10", "precise_p90",
    field::kPreciseRates, field::kThreadRates, field::kThreadPreciseRates,
    field::kCopyMbS, field::kCopyMbSRuns, field::kThreadCopyMbS, field::kThreadCopyMbSRuns,
    "mb_s", "mb_s_runs", "bus_mb_s",
    field::kLatencyNs, field::kLatencyNsRuns, field::kLatencyHugeNs, field::kLatencyHugeNsRuns,
    "latency_p10_ns", "latency_p90_ns", "idle_latency_ns", "idle_latency_huge_ns", field::kNsPerLoad,
    "matrix_ns", "matrix_p10_ns", "matrix_p90_ns", "handover_ns", "handover_p10_ns", "handover_p90_ns",
};

bool IsFigureKey(const std::string& key)
{
    for (const char* figure : kFigureKeys)
        if (key == figure)
            return true;
    return false;
}

// The runs of an entry of a format 2 report's "figures": "figures[3].runs".
bool IsFiguresRuns(const std::string& path, const std::string& key)
{
    static const std::string figures = std::string(field::kFigures) + "[";
    return key == field::kRuns && path.compare(0, figures.size(), figures) == 0 &&
           path.find('.') == std::string::npos;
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

    bool Walk(const JsonValue& value, const std::string& path, bool figure)
    {
        switch (value.kind) {
        case JsonValue::Kind::Number:
            if (!figure || (value.number >= kSmallestFigure && value.number <= kLargestFigure))
                return true;
            error = m_name + ": " + path + " is " + ShortestText(value.number) +
                    ", not a rate or latency (those lie within 1e-6 to 1e12, or are null where missing)";
            return false;
        case JsonValue::Kind::Array:
            for (size_t i = 0; i < value.items.size(); ++i)
                if (!Walk(value.items[i], path + "[" + std::to_string(i) + "]", figure))
                    return false;
            return true;
        case JsonValue::Kind::Object:
            for (const auto& member : value.members) {
                const std::string inner = (path.empty() ? "" : path + ".") + PathPart(member.first);
                if (!Walk(member.second, inner, figure || IsFigureKey(member.first) || IsFiguresRuns(path, member.first)))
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

bool CheckFigureRanges(const JsonValue& report, const std::string& name, std::string& error)
{
    FigureWalk walk(name);
    if (walk.Walk(report, "", false))
        return true;
    error = walk.error;
    return false;
}

bool CheckLoadedReport(const JsonValue& report, const std::string& name, std::string& error)
{
    return CheckFormatVersion(report, name, error) && CheckFigureRanges(report, name, error);
}
