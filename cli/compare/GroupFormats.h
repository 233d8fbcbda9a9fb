// compare of three or more reports: each report's ratio to the group's median per figure, the
// outliers, the gate, and their text, CSV and JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupGate.h"
#include "engine/statistics/GroupOutliers.h"
#include "engine/statistics/RegressionGate.h"

struct GroupFigure
{
    std::string measurement;  // "16 KB", "L1 stage"
    std::string figure;       // "copy_mb_s", "precise_median"
    Better better = Better::Higher;
    bool judged = true;       // whether the gate judges it
    GroupComparison stats;    // members in the order of the reports
};

// One report's outlier in one figure, as indices into GroupResult's labels and figures.
struct GroupOutlier
{
    size_t report;
    size_t figure;
};

struct GroupResult
{
    GroupedReports reports;
    std::vector<std::string> labels;  // per report: its file, and its processor when recorded
    std::vector<std::string> files;   // per report: its file alone, for tables of many
    std::vector<GroupFigure> figures;
    // Report by report, the one furthest from the group first; within a report its figures
    // furthest first.
    std::vector<GroupOutlier> outliers;
    bool gateSet = false;  // --fail-below or --fail-above given
    RegressionGate gate;
    std::vector<GroupGateFailure> gateFailures;  // the reports the gate fails
};

// 'files' empty: the labels name the reports in tables too.
GroupResult CompareGroup(const GroupedReports& reports, const std::vector<std::string>& labels,
                         const std::vector<std::string>& files = {});

// How the outliers were found, for a heading: "beyond 3 scaled median absolute deviations of
// the logarithm from the group's median", and how many figures had a value of 0 or below and
// were judged on their values instead.
std::string OutlierRuleText(const GroupResult& group);

// Judges every report by the gate (which sets gateSet).
void AddGroupGate(GroupResult& group, const RegressionGate& gate);

// text: the title; the outliers, furthest first (or "none"); the gate's verdict; then a table
//       of the reports (by file) as rows and the figures as columns (as many as fit 120
//       columns, the furthest outliers' first), with each report's lowest and highest ratio
//       and its count of outliers; the notes.
// csv:  measurement, figure, report, ratio, deviations, outlier; one row per report and figure.
// json: {"test", "parameters", "reports": [{"file", "runs"}], "outliers": [{"report", "file",
//        "measurement", "figure", "ratio", "deviations"}], "gate": [lines] (with a gate),
//        "measurements": [{"name", FIGURE: {"group_median", "ratios", "outliers": [labels]}}],
//        "notes"}
std::string RenderGroup(const GroupResult& group, CliFormat format);
