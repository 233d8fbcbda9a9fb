// Many machines' medians of one figure: each one's ratio to the group's median, and the
// outliers beyond 3 median absolute deviations.
#pragma once

#include <vector>

// Further from the group's median than this many deviation scales is an outlier.
const double kOutlierDeviations = 3;

struct GroupMember
{
    double ratioToGroup;  // value / the group's median; NaN for a missing value or a median of 0
    double deviations;    // |value - median| / scale; NaN when missing or the scale is 0
    bool outlier = false;
};

struct GroupComparison
{
    double median;  // of the values present (NaN values are missing ones)
    double mad;     // median absolute deviation from that median
    // What distances are measured in: the MAD; when the MAD is 0 (more than half the
    // machines read exactly the same, as whole-millisecond figures often do), the mean
    // absolute deviation from the median instead, so that one machine apart from the others
    // is still found (one machine apart from n - 1 equal ones lies n mean deviations away:
    // found from four machines on); 0 when all values are equal, and then nothing is an
    // outlier.
    double scale;
    bool scaleIsMad = true;
    std::vector<GroupMember> members;  // one per value, in the order given
};

// Meant for three machines or more; with fewer, nobody can be further than the others.
GroupComparison CompareWithGroup(const std::vector<double>& values);
