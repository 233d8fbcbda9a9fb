// Two saved reports side by side: per measurement the ratio B/A of their medians.
#pragma once

#include <string>
#include <vector>

#include "cli/compare/JsonReader.h"

// One figure of one measurement in both reports; ratio = b / a, NaN where a figure is
// missing (null) or a is not above 0.
struct ComparedFigure
{
    std::string name;  // the report's field: "median", "precise_median", "copy_mb_s", ...
    double a;
    double b;
    double ratio;
};

struct ComparedMeasurement
{
    std::string name;  // "L1 stage", "16 MB", "64 KB", ...
    std::vector<ComparedFigure> figures;
};

struct Comparison
{
    std::string test;               // "sweep", "cache", "width" or "scan"
    JsonValue parameters;           // as report A has them (B's are equal)
    int runsA = 0;
    int runsB = 0;
    std::vector<ComparedMeasurement> measurements;  // those both reports hold, in A's order
    std::vector<std::string> notes;                 // measurements only one report holds
};

// Compares report B with report A (each a document as tarvolen-cli writes it with --format
// json). False, with 'error' set to one sentence without a newline, when either is not such a
// report (naming it by nameA or nameB) or when they are of different tests or parameters. Sweep,
// cache and width reports compare their "median" (the stored rate) and "precise_median" per
// measurement, by position; scans compare "copy_mb_s" and "latency_ns" per size.
bool CompareReports(const JsonValue& a, const JsonValue& b, const std::string& nameA,
                    const std::string& nameB, Comparison& comparison, std::string& error);
