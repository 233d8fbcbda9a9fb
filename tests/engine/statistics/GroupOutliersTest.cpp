// Many machines' medians: ratios to the group's median and the outliers beyond 3 MADs of the
// logarithm, or of the values where one is 0 or below.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/statistics/GroupOutliers.h"

namespace {

const double kScaled = 1.482602218505602;  // the MAD of normal scatter's standard deviation

TEST(GroupOutliers, FindsThePlantedSlowMachine)
{
    // Eight nodes near 10 GB/s, one with bad memory.
    const std::vector<double> medians = {10100, 9950, 10020, 9880, 10060, 6100, 9990, 10110, 9930};
    const GroupComparison group = CompareWithGroup(medians);
    EXPECT_TRUE(group.logScale);
    EXPECT_DOUBLE_EQ(group.median, 9990);
    // |ln(value / 9990)|: 0.01095, 0.00401, 0.00300, 0.01107, 0.00698, 0.49330, 0, 0.01194,
    // 0.00602; their median is ln(10060 / 9990).
    EXPECT_NEAR(group.mad, std::log(10060.0 / 9990), 1e-12);
    EXPECT_TRUE(group.scaleIsMad);
    ASSERT_EQ(group.members.size(), medians.size());
    for (size_t i = 0; i < medians.size(); ++i) {
        EXPECT_EQ(group.members[i].outlier, i == 5) << i;
        EXPECT_DOUBLE_EQ(group.members[i].ratioToGroup, medians[i] / 9990) << i;
    }
    EXPECT_NEAR(group.scale, kScaled * std::log(10060.0 / 9990), 1e-12);
    EXPECT_NEAR(group.members[5].deviations, 47.6505, 1e-4);
}

TEST(GroupOutliers, TheLineLiesAtThreeScaledMadsOfTheLogarithm)
{
    // Median 10, MAD of the logarithm ln 1.1 in each: the line lies at a factor of
    // exp(3 × 1.4826 × ln 1.1) = 1.5279 from the median, 15.279 above and 6.545 below.
    EXPECT_FALSE(CompareWithGroup({9, 10, 11, 15.2, 10}).members[3].outlier);
    EXPECT_TRUE(CompareWithGroup({9, 10, 11, 15.3, 10}).members[3].outlier);
    EXPECT_FALSE(CompareWithGroup({9, 10, 11, 6.6, 10}).members[3].outlier);
    EXPECT_TRUE(CompareWithGroup({9, 10, 11, 6.5, 10}).members[3].outlier);
}

// Why the logarithm: a figure is a rate or a time, and a machine at a tenth of the median is
// as far off as one at ten times it. The linear deviations are what the values themselves
// would give, for the cases where the two rules part.
struct RatioCase
{
    const char* what;
    std::vector<double> values;
    size_t machine;  // the one looked at
    bool outlier;
    double deviations;
};

// Ten healthy machines spread ±30 % about 100.
const std::vector<double> kSpread = {70, 130, 75, 125, 100, 72, 128, 100, 130, 70};

std::vector<double> SpreadWith(double machine)
{
    std::vector<double> values = kSpread;
    values.push_back(machine);
    return values;
}

TEST(GroupOutliers, OnTheRatioScale)
{
    const RatioCase cases[] = {
        // Linearly 0.9 of the median below, 2.17 deviations: it would escape.
        {"a tenth of the median among a ±30 % spread", SpreadWith(10), 10, true, 5.9195},
        // Linearly 1.81 and 7.23 deviations.
        {"a quarter of the median", SpreadWith(25), 10, true, 3.5639},
        {"four times the median", SpreadWith(400), 10, true, 3.5639},
        // Linearly 4.82 deviations, an outlier; a third of the median is not one either.
        {"three times the median", SpreadWith(300), 10, false, 2.8243},
        {"the healthiest of the spread", SpreadWith(10), 4, false, 0},
        {"the edge of the spread", SpreadWith(10), 0, false, 0.9169},
        // More than half agree exactly: the floor ln 1.005 is the scale.
        {"2 % apart from exact agreement", {5, 5, 5, 5, 5.1}, 4, true, std::log(1.02) / std::log1p(0.005)},
        {"1 % apart from exact agreement", {5, 5, 5, 5, 5.05}, 4, false, std::log(1.01) / std::log1p(0.005)},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GroupComparison group = CompareWithGroup(c.values);
        EXPECT_TRUE(group.logScale);
        EXPECT_EQ(group.members[c.machine].outlier, c.outlier);
        EXPECT_NEAR(group.members[c.machine].deviations, c.deviations, 1e-4);
        EXPECT_DOUBLE_EQ(group.members[c.machine].ratioToGroup, c.values[c.machine] / group.median);
    }
}

TEST(GroupOutliers, AValueOfZeroOrBelowFallsBackToTheValues)
{
    // Median 10, MAD 1: distances in 1.4826 each, as the values themselves give them.
    const struct
    {
        const char* what;
        std::vector<double> values;
        double deviations;  // of the first value
    } cases[] = {
        {"a zero", {0, 9, 10, 11, 10}, 10 / kScaled},
        {"a negative value", {-2, 9, 10, 11, 10}, 12 / kScaled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GroupComparison group = CompareWithGroup(c.values);
        EXPECT_FALSE(group.logScale);
        EXPECT_DOUBLE_EQ(group.median, 10);
        EXPECT_DOUBLE_EQ(group.mad, 1);
        EXPECT_DOUBLE_EQ(group.scale, kScaled);
        EXPECT_DOUBLE_EQ(group.members[0].deviations, c.deviations);
        EXPECT_TRUE(group.members[0].outlier);
        EXPECT_DOUBLE_EQ(group.members[1].deviations, 1 / kScaled);
        EXPECT_FALSE(group.members[1].outlier);
    }
    // A missing value is not one of them.
    EXPECT_TRUE(CompareWithGroup({std::nan(""), 9, 10, 11}).logScale);
    // Exactly three scales from the median (the floor's 0.5 here) is not beyond them.
    const GroupComparison edge = CompareWithGroup({0, 100, 100, 100, 101.5});
    EXPECT_EQ(edge.members[4].deviations, kOutlierDeviations);
    EXPECT_FALSE(edge.members[4].outlier);
}

TEST(GroupOutliers, TheScalesFloorDecidesWhenTheOthersAgreeClosely)
{
    // Whole-millisecond rates: most nodes read the same figure exactly, a MAD of 0.
    const GroupComparison group = CompareWithGroup({4000, 4000, 4000, 4000, 2000});
    EXPECT_EQ(group.mad, 0);
    EXPECT_FALSE(group.scaleIsMad);
    EXPECT_DOUBLE_EQ(group.scale, std::log1p(0.005));
    EXPECT_TRUE(group.members[4].outlier);
    EXPECT_DOUBLE_EQ(group.members[4].deviations, std::log(2) / std::log1p(0.005));  // 139.0
    EXPECT_EQ(group.members[0].deviations, 0);
    EXPECT_FALSE(group.members[0].outlier);
    EXPECT_TRUE(CompareWithGroup({4000, 4000, 2000}).members[2].outlier);

    // Within 1.5 % of the median is never an outlier, however closely the others agree.
    EXPECT_FALSE(CompareWithGroup({4000, 4000.1, 3999.9, 4000, 4059}).members[4].outlier);
    EXPECT_TRUE(CompareWithGroup({4000, 4000.1, 3999.9, 4000, 4061}).members[4].outlier);
    EXPECT_FALSE(CompareWithGroup({4000, 4000.1, 3999.9, 4000, 3942}).members[4].outlier);
    EXPECT_TRUE(CompareWithGroup({4000, 4000.1, 3999.9, 4000, 3939}).members[4].outlier);

    // On the values, the floor is 0.5 % of the median.
    const GroupComparison linear = CompareWithGroup({0, 4000, 4000, 4000, 4000, 2000});
    EXPECT_FALSE(linear.logScale);
    EXPECT_DOUBLE_EQ(linear.scale, 20);
    EXPECT_DOUBLE_EQ(linear.members[5].deviations, 100);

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

}  // namespace
