// Many machines' medians of one figure: each one's ratio to the group's median, and the
// outliers beyond 3 median absolute deviations.
#pragma once

#include <vector>

// Further from the group's median than this many scales (below) is an outlier.
const double kOutlierDeviations = 3;
// The scale is never below this share of the group's median: machines within 1.5 % of the
// median are not outliers, however closely the others agree.
const double kSmallestScaleOfMedian = 0.005;

struct GroupMember
{
    double ratioToGroup;  // value / the group's median; NaN for a missing value or a median of 0
    double deviations;    // |value - median| / scale; NaN when missing or the scale is 0
    bool outlier = false;
};

struct GroupComparison
{
    double median;  // of the values present (NaN values are missing ones)
    double mad;     // the raw median absolute deviation from that median
    // What distances are measured in: the MAD scaled by 1.4826, as the common statistics
    // packages give it, so that it estimates the standard deviation of normal scatter and
    // "3 deviations" flags about 3 in 1000 healthy machines, not 1 in 25; but at least
    // kSmallestScaleOfMedian × |median|. That floor is also what a MAD of 0 falls back to
    // (more than half the machines read exactly the same, as whole-millisecond figures
    // often do), so that a machine apart from them is still found. 0 only for a median and
    // a MAD of 0, and then nothing is an outlier.
    double scale;
    bool scaleIsMad = true;  // false when the floor decided
    std::vector<GroupMember> members;  // one per value, in the order given
};

// Meant for three machines or more.
GroupComparison CompareWithGroup(const std::vector<double>& values);
