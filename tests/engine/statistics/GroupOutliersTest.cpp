// Many machines' medians: ratios to the group's median and the outliers beyond 3 MADs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/statistics/GroupOutliers.h"

TEST(GroupOutliers, FindsThePlantedSlowMachine)
{
    // Eight nodes near 10 GB/s, one with bad memory.
    const std::vector<double> medians = {10100, 9950, 10020, 9880, 10060, 6100, 9990, 10110, 9930};
    const GroupComparison group = CompareWithGroup(medians);
    EXPECT_DOUBLE_EQ(group.median, 9990);
    // Distances 110, 40, 30, 110, 70, 3890, 0, 120, 60: their median is 70.
    EXPECT_DOUBLE_EQ(group.mad, 70);
    EXPECT_TRUE(group.scaleIsMad);
    ASSERT_EQ(group.members.size(), medians.size());
    for (size_t i = 0; i < medians.size(); ++i) {
        EXPECT_EQ(group.members[i].outlier, i == 5) << i;
        EXPECT_DOUBLE_EQ(group.members[i].ratioToGroup, medians[i] / 9990) << i;
    }
    EXPECT_DOUBLE_EQ(group.members[5].deviations, 3890.0 / 70);
}

TEST(GroupOutliers, ExactlyThreeDeviationsIsNotBeyond)
{
    // Median 10, distances 0 1 1 3: MAD 1; 13 lies exactly 3 MADs away, 13.5 beyond.
    EXPECT_FALSE(CompareWithGroup({9, 10, 11, 13}).members[3].outlier);
    EXPECT_TRUE(CompareWithGroup({9, 10, 11, 13.5, 10}).members[3].outlier);
}

TEST(GroupOutliers, AMadOfZeroFallsBackToTheMeanDeviation)
{
    // Whole-millisecond rates: most nodes read the same figure exactly.
    const GroupComparison group = CompareWithGroup({4000, 4000, 4000, 4000, 2000});
    EXPECT_EQ(group.mad, 0);
    EXPECT_FALSE(group.scaleIsMad);
    EXPECT_DOUBLE_EQ(group.scale, 400);
    EXPECT_TRUE(group.members[4].outlier);
    EXPECT_DOUBLE_EQ(group.members[4].deviations, 5);
    EXPECT_EQ(group.members[0].deviations, 0);
    EXPECT_FALSE(group.members[0].outlier);

    // One apart from n - 1 equal machines lies n mean deviations away: of three, not beyond 3.
    EXPECT_FALSE(CompareWithGroup({4000, 4000, 2000}).members[2].outlier);

    // All equal: no scale at all, and nobody is an outlier.
    const GroupComparison equal = CompareWithGroup({7, 7, 7});
    EXPECT_EQ(equal.scale, 0);
    for (const GroupMember& member : equal.members) {
        EXPECT_FALSE(member.outlier);
        EXPECT_DOUBLE_EQ(member.ratioToGroup, 1);
    }
}

TEST(GroupOutliers, MissingFiguresAndAZeroMedian)
{
    const double nan = std::nan("");
    const GroupComparison group = CompareWithGroup({100, nan, 104, 98, 300});
    EXPECT_DOUBLE_EQ(group.median, 102);  // of the four present
    EXPECT_TRUE(std::isnan(group.members[1].ratioToGroup));
    EXPECT_TRUE(std::isnan(group.members[1].deviations));
    EXPECT_FALSE(group.members[1].outlier);
    EXPECT_TRUE(group.members[4].outlier);

    const GroupComparison zero = CompareWithGroup({0, 0, 0, 5});
    EXPECT_TRUE(std::isnan(zero.members[0].ratioToGroup));
    EXPECT_TRUE(zero.members[3].outlier);  // 5 from 0 with a mean deviation of 5/4

    EXPECT_TRUE(CompareWithGroup({}).members.empty());
}
