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
    EXPECT_DOUBLE_EQ(group.scale, 1.482602218505602 * 70);
    EXPECT_DOUBLE_EQ(group.members[5].deviations, 3890.0 / (1.482602218505602 * 70));
}

TEST(GroupOutliers, TheLineLiesAtThreeScaledMads)
{
    // Median 10 and MAD 1 in both: the line lies 3 × 1.4826 = 4.448 from the median.
    EXPECT_FALSE(CompareWithGroup({9, 10, 11, 14.4, 10}).members[3].outlier);
    EXPECT_TRUE(CompareWithGroup({9, 10, 11, 14.5, 10}).members[3].outlier);
    EXPECT_TRUE(CompareWithGroup({9, 10, 11, 5.5, 10}).members[3].outlier);
}

TEST(GroupOutliers, TheScalesFloorDecidesWhenTheOthersAgreeClosely)
{
    // Whole-millisecond rates: most nodes read the same figure exactly, a MAD of 0.
    const GroupComparison group = CompareWithGroup({4000, 4000, 4000, 4000, 2000});
    EXPECT_EQ(group.mad, 0);
    EXPECT_FALSE(group.scaleIsMad);
    EXPECT_DOUBLE_EQ(group.scale, 20);  // 0.5 % of 4000
    EXPECT_TRUE(group.members[4].outlier);
    EXPECT_DOUBLE_EQ(group.members[4].deviations, 100);
    EXPECT_EQ(group.members[0].deviations, 0);
    EXPECT_FALSE(group.members[0].outlier);
    EXPECT_TRUE(CompareWithGroup({4000, 4000, 2000}).members[2].outlier);

    // Within 1.5 % of the median is never an outlier, however closely the others agree.
    EXPECT_FALSE(CompareWithGroup({4000, 4000.1, 3999.9, 4000, 4059}).members[4].outlier);
    EXPECT_TRUE(CompareWithGroup({4000, 4000.1, 3999.9, 4000, 4061}).members[4].outlier);

    // All equal: nobody is an outlier.
    for (const GroupMember& member : CompareWithGroup({7, 7, 7}).members) {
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

    // A median and a MAD of 0 leave no scale: no ratios, no outliers.
    const GroupComparison zero = CompareWithGroup({0, 0, 0, 5});
    EXPECT_EQ(zero.scale, 0);
    EXPECT_TRUE(std::isnan(zero.members[3].ratioToGroup));
    EXPECT_FALSE(zero.members[3].outlier);

    EXPECT_TRUE(CompareWithGroup({}).members.empty());
}
