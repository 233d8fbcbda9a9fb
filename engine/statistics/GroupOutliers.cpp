// The group's median, its absolute deviations (of the logarithm where it has one), and who
// lies beyond them.
#include "engine/statistics/GroupOutliers.h"

#include <limits>

#include "engine/statistics/SampleSummary.h"

namespace {

// The standard deviation of normal scatter in MADs.
const double kMadToDeviation = 1.482602218505602;

}  // namespace

GroupComparison CompareWithGroup(const std::vector<double>& values)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GroupComparison group;
    const std::vector<double> sorted = SortedWithoutNaN(values);
    group.median = MedianOfSorted(sorted);
    group.logScale = sorted.empty() || sorted.front() > 0;

    // Where a value lies on the scale its distances are measured on; ln keeps the order.
    const bool logScale = group.logScale;
    const auto position = [logScale](double value) { return logScale ? std::log(value) : value; };
    std::vector<double> positions;
    positions.reserve(sorted.size());
    for (double value : sorted)
        positions.push_back(position(value));
    const double centre = MedianOfSorted(positions);

    std::vector<double> distances;
    distances.reserve(positions.size());
    for (double at : positions)
        distances.push_back(std::fabs(at - centre));
    group.mad = MedianOfSorted(SortedWithoutNaN(distances));
    group.scale = kMadToDeviation * group.mad;
    const double floor = logScale ? kSmallestLogScale : kSmallestScaleOfMedian * std::fabs(group.median);
    if (!(group.scale >= floor)) {
        group.scale = floor;
        group.scaleIsMad = false;
    }

    for (double value : values) {
        GroupMember member;
        member.ratioToGroup = !std::isnan(value) && group.median != 0 ? value / group.median : nan;
        member.deviations = !std::isnan(value) && group.scale > 0
                                ? std::fabs(position(value) - centre) / group.scale
                                : nan;
        member.outlier = member.deviations > kOutlierDeviations;
        group.members.push_back(member);
    }
    return group;
}
