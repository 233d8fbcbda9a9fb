// Many machines' medians of one figure: each one's ratio to the group's median, and the
// outliers beyond 3 median absolute deviations of the figure's logarithm.
//
// Rates, latencies and counts are ratio-scale: a machine at a tenth of the median is as far
// off as one at ten times it. Measured on the values themselves, a slow machine could never
// lie more than one median below, and with healthy machines spread ±30 % one at a tenth
// would escape. So where every value present is above 0 the median, the MAD, the scale and
// the deviations are of ln(value). A figure with a value of 0 or below has no logarithm: it
// falls back to the values themselves (logScale false).
#pragma once

#include <cmath>
#include <vector>

// Further from the group's median than this many scales (below) is an outlier.
const double kOutlierDeviations = 3;
// On the values themselves, the scale is never below this share of the group's median:
// machines within 1.5 % of the median are not outliers, however closely the others agree.
const double kSmallestScaleOfMedian = 0.005;
// The same floor on the logarithm: ln(1 + 0.005), so that within a factor of about 1.015 of
// the median is never an outlier.
inline const double kSmallestLogScale = std::log1p(kSmallestScaleOfMedian);

struct GroupMember
{
    double ratioToGroup;  // value / the group's median; NaN for a missing value or a median of 0
    double deviations;    // the distance from the median in scales (of ln(value) on the log
                          // scale); NaN when missing or the scale is 0
    bool outlier = false;
};

struct GroupComparison
{
    double median;          // of the values present (NaN values are missing ones)
    bool logScale = true;   // the distances are of ln(value); false: of the values, as one is <= 0
    // The raw median absolute deviation: of ln(value) from the median of ln(value) on the log
    // scale, of the values from their median otherwise. (For an even count the two medians
    // differ a little: the log scale's centre is the geometric mean of the middle two.)
    double mad;
    // What distances are measured in: the MAD scaled by 1.4826, as the common statistics
    // packages give it, so that it estimates the standard deviation of normal scatter and
    // "3 deviations" flags about 3 in 1000 healthy machines, not 1 in 25; but at least
    // kSmallestLogScale (on the values: kSmallestScaleOfMedian × |median|). That floor is also
    // what a MAD of 0 falls back to (more than half the machines read exactly the same, as
    // whole-millisecond figures often do), so that a machine apart from them is still found.
    // 0 only on the values, for a median and a MAD of 0, and then nothing is an outlier.
    double scale;
    bool scaleIsMad = true;  // false when the floor decided
    std::vector<GroupMember> members;  // one per value, in the order given
};

// Meant for three machines or more.
GroupComparison CompareWithGroup(const std::vector<double>& values);
