// The group's median, its absolute deviations, and who lies beyond them.
#include "engine/statistics/GroupOutliers.h"

#include <cmath>
#include <limits>

#include "engine/statistics/SampleSummary.h"

namespace {

// The standard deviation of normal scatter in MADs.
const double kMadToDeviation = 1.482602218505602;

}  // namespace

// For 99, 100, 101 and 110 the median is 100.5, the distances are 1.5, 0.5, 0.5 and 9.5, and their
// median is 1. The scale becomes about 1.48, so 110 lies 6.4 scales away and is the only outlier.
GroupComparison CompareWithGroup(const std::vector<double>& values)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GroupComparison group;
    group.median = MedianOfSorted(SortedWithoutNaN(values));

    std::vector<double> distances;
    for (double value : values)
        if (!std::isnan(value))
            distances.push_back(std::fabs(value - group.median));
    group.mad = MedianOfSorted(SortedWithoutNaN(distances));
    group.scale = kMadToDeviation * group.mad;
    const double floor = kSmallestScaleOfMedian * std::fabs(group.median);
    // Written as a negation so that a NaN scale, from a group without values, also takes this
    // branch.
    if (!(group.scale >= floor)) {
        group.scale = floor;
        group.scaleIsMad = false;
    }

    for (double value : values) {
        GroupMember member;
        member.ratioToGroup = !std::isnan(value) && group.median != 0 ? value / group.median : nan;
        member.deviations = !std::isnan(value) && group.scale > 0
                                ? std::fabs(value - group.median) / group.scale
                                : nan;
        // A comparison with NaN is false, so a missing value is never an outlier.
        member.outlier = member.deviations > kOutlierDeviations;
        group.members.push_back(member);
    }
    return group;
}
