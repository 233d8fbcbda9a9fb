// Two saved reports side by side: per measurement the ratio B/A of their medians.
#pragma once

#include <string>
#include <vector>

#include "engine/statistics/MedianRatio.h"
#include "engine/statistics/Verdict.h"
#include "report/JsonReader.h"
#include "report/ResultReader.h"
#include "report/ResultRecord.h"


// One figure of one measurement in both reports; ratio = b / a, NaN where a figure is
// missing (null) or a is not above 0.
struct ComparedFigure
{
    std::string name;  // the figure's: "latency", "rate", "precise_median", "copy_mb_s", ...
    std::string unit;  // "MiB/s", "ns", ... (UnitName)
    double a;
    double b;
    double ratio;
    std::vector<double> runsA;  // the figure's runs, empty when the report holds none
    std::vector<double> runsB;
    Better better = Better::Higher;  // rates higher, latencies lower
    bool judged = true;  // false: shown, but another figure judges (the stored whole-millisecond
                         // rate beside the precise one)
    MedianRatio interval;  // filled by AddIntervals
    Verdict verdict = Verdict::Same;
};

struct ComparedMeasurement
{
    std::string name;  // "L1 stage", "16 MB", "64 KB", "size_kb 64, pages small, chains 1", ...
    std::vector<ComparedFigure> figures;  // those both reports hold there, in A's order
};

struct Comparison
{
    std::string test;               // "latency", "bandwidth", "cache", ...
    ReportValue parameters;           // as report A has them (B's are equal)
    int runsA = 0;
    int runsB = 0;
    std::vector<ComparedMeasurement> measurements;  // those both reports hold, in A's order
    std::vector<std::string> notes;                 // measurements or figures only one report holds
    std::vector<std::string> machineDifferences;    // "processor: \"X\" in A.json, \"Y\" in B.json"
    std::vector<std::string> noInterval;            // why figures have no interval, one line each
    bool gateSet = false;                           // --fail-below or --fail-above given
    std::vector<std::string> gateFailures;          // the figures the gate fails, one line each
};

// Compares report B with report A (each a document as tarvolen-cli writes it with --format
// json, read by ReadReportFigures). False, with 'error' set to one sentence without a newline,
// when either is not such a report (naming it by nameA or nameB) or when they are of different
// tests or parameters (compared as typed values; the error names the first key that differs).
// Figures pair by name and labels (ResultFigure::Key); a measurement is the figures of one
// place (their labels), named as ReportFigures names it; what only one report holds is a note.
bool CompareReports(const ReportValue& a, const ReportValue& b, const std::string& nameA,
                    const std::string& nameB, Comparison& comparison, std::string& error);

// The bootstrap interval and verdict of every figure with runs enough on both sides; the
// others keep their ratio, and 'noInterval' says why, once per reason.
void AddIntervals(Comparison& comparison);

// Three or more reports of one test with the same parameters: per measurement, per figure
// that all of them hold, each report's median (NaN for none).
struct GroupedFigure
{
    std::string name;                // "latency", "copy_mb_s", ...
    std::string unit;                // "MiB/s", "ns", ... (UnitName)
    Better better = Better::Higher;  // which way is faster
    bool judged = true;              // whether a gate judges it
    std::vector<double> values;      // per report
};

struct GroupedMeasurement
{
    std::string name;
    std::vector<GroupedFigure> figures;  // in the first report's order
};

struct GroupedReports
{
    std::string test;
    ReportValue parameters;
    std::vector<int> runs;  // per report
    std::vector<GroupedMeasurement> measurements;  // in the first report's order
    std::vector<std::string> notes;                // measurements or figures some reports lack
};

// The same checks as CompareReports, each report against the first.
bool GroupReports(const std::vector<ReportValue>& reports, const std::vector<std::string>& names,
                  GroupedReports& group, std::string& error);
