// compare of three or more reports: each report's ratio to the group's median per figure, the
// outliers, and their text, CSV and JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/compare/CompareReports.h"
#include "engine/statistics/GroupOutliers.h"

struct GroupFigure
{
    std::string measurement;  // "16 KB", "L1 stage"
    std::string figure;       // "copy_mb_s", "precise_median"
    GroupComparison stats;    // members in the order of the reports
};

struct GroupResult
{
    GroupedReports reports;
    std::vector<std::string> labels;  // per report: its file, and its processor when recorded
    std::vector<GroupFigure> figures;
};

GroupResult CompareGroup(const GroupedReports& reports, const std::vector<std::string>& labels);

// text: the title, the reports numbered, the outliers per figure (or "none"), then per report
//       its lowest and highest ratio to the group and how often it is an outlier.
// csv:  measurement, figure, report, ratio, deviations, outlier; one row per report and figure.
// json: {"test", "parameters", "reports": [{"file", "runs"}], "measurements": [{"name",
//        FIGURE: {"group_median", "ratios", "outliers": [labels]}}], "notes"}
std::string RenderGroup(const GroupResult& group, CliFormat format);
