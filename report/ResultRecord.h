// One command's result as every view of it sees it: what was measured (the test and its typed
// parameters), each figure with its unit, which way it is better and its value in every run,
// the warnings and the machine. The JSON report writes it (ResultJson), compare reads it back
// (report/ResultReader), and the metric views write it line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/statistics/SampleSummary.h"
#include "engine/statistics/Verdict.h"
#include "report/ReportValue.h"

// The report format this program writes. Reports without "format_version" are of version 1;
// version 2 carries the uniform "figures" array of every command.
const int kReportFormatVersion = 2;

// What a figure counts. Every "MB" of the program's is a MiB (2^20 bytes).
enum class FigureUnit
{
    MibPerSecond,  // "MiB/s"
    Nanoseconds,   // "ns"
    Microseconds,  // "us"
    Ratio,         // "ratio": one figure over another of the same kind
    Count,         // "count": misses in flight, loads, and other plain numbers
};

// "MiB/s", "ns", "us", "ratio", "count": the names the reports store.
const char* UnitName(FigureUnit unit);
// The unit of a stored name; false for any other name.
bool UnitFromName(const std::string& name, FigureUnit& unit);
// The figure in its base unit (bytes per second, seconds; ratios and counts as they are), and
// that unit's name as metric names end in: "bytes_per_second", "seconds", "ratio", "" (none).
double InBaseUnit(FigureUnit unit, double value);
const char* BaseUnitName(FigureUnit unit);

// "higher", "lower".
const char* BetterName(Better better);
bool BetterFromName(const std::string& name, Better& better);

// What tells one figure from the others of its record: "kernel": "read-256", "size_kb": 32.
// A label's value is a whole number or a text.
struct FigureLabel
{
    std::string name;
    bool whole = false;
    int64_t number = 0;
    std::string text;  // UTF-8, when not whole

    static FigureLabel Whole(const std::string& name, int64_t number);
    static FigureLabel Text(const std::string& name, const std::string& text);
    std::string ValueText() const;  // "32", "read-256"
};

struct ResultFigure
{
    std::string name;                 // "rate", "bus_rate", "latency": what the figure is, in
                                      // lower case and underscores, its unit left to 'unit'
                                      // (metric names add the base unit)
    std::vector<FigureLabel> labels;  // where it was measured, in the report's order
    FigureUnit unit = FigureUnit::MibPerSecond;
    Better better = Better::Higher;
    bool judged = true;   // false: compared and shown, but left to another figure to judge (the
                          // stored whole-millisecond rate beside its precise one)
    int decimals = 3;     // how the report writes its values
    std::vector<double> runs;  // its value in every run, in run order; NaN where a run missed it

    // "rate{kernel=read-256,size_kb=32,threads=1}", the labels by name, a value quoted where it
    // holds , = { } " or a backslash: pairs the figure with the same one of another report of the
    // same test, whatever order each lists its labels in.
    std::string Key() const;
    // The labels for people: "kernel read-256, 32 KB, threads 1"; a size in KB as "32 KB", a
    // "measurement" label by its value alone ("L1 stage").
    std::string Where() const;
    SampleSummary Summary() const { return Summarize(runs); }
};

// A judged figure, in the order of its members.
ResultFigure MakeFigure(const std::string& name, std::vector<FigureLabel> labels, FigureUnit unit,
                        Better better, int decimals, std::vector<double> runs);

// A rate (MiB/s, higher is better) and a latency (ns, lower is better): most figures are one.
ResultFigure RateFigure(const std::string& name, std::vector<FigureLabel> labels, int decimals,
                        std::vector<double> runs);
ResultFigure LatencyFigure(const std::string& name, std::vector<FigureLabel> labels, int decimals,
                           std::vector<double> runs);

// 'runs' with NaN appended up to 'count': a figure that the last runs did not measure.
std::vector<double> PaddedRuns(std::vector<double> runs, size_t count);

struct ResultRecord
{
    int formatVersion = kReportFormatVersion;
    std::string test;                 // "bandwidth", "latency", ...
    ReportValue parameters = ReportValue::Object();  // as asked, typed: whole numbers, texts,
                                                     // booleans and lists of them
    int runs = 1;
    std::vector<ResultFigure> figures;
    std::vector<std::string> warnings;
    // The command's own parts of the report beyond the above (tables, matrices, levels), in
    // the order they are written; an object, empty when there are none.
    ReportValue detail = ReportValue::Object();
    ReportValue machine;      // null when not recorded
    ReportValue selfChecks;   // null when not made
};
