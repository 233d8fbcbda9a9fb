// The summary of a sample against Python's statistics module ('inclusive' quantiles: the
// linear method), computed by bootstrap_reference.py and pasted here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/statistics/SampleSummary.h"
#include "tests/engine/statistics/ReferenceSamples.h"

namespace {

// Compares Summarize and its smaller helpers with reference figures, then with small samples whose
// results can be worked out by hand. NaN plays two parts: in the input it marks a missing value to
// leave out, and in a result it means the figure does not exist. Since NaN never equals itself,
// table comparisons go through ExpectClose, which treats an expected NaN as a demand for NaN.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tolerance is relative, so figures of about 1000 and of about 0.01 are held to the same
// number of digits. An expected 0 leaves no tolerance at all.
void ExpectClose(double expected, double actual, const std::string& what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected)) << what;
}

}  // namespace

TEST(SampleSummary, AgreesWithTheIndependentTable)
{
    // Percentiles interpolate at rank p * (count - 1): for wide, p10 has rank 0.7 between 700 and
    // 820, which gives 784. The cv divides by the mean a standard deviation taken over count - 1:
    // for two, sqrt(2) / 2 = 0.7071. That divisor is 0 for a single value, hence the NaN for one.
    struct Row { const char* sample; size_t count; double min, p10, median, p90, max, mean, cv; };
    const Row table[] = {
    // summaries: count, min, p10, median, p90, max, mean, cv
    {"slow", 11, 981.5, 987.25, 999.0, 1012.75, 1020.5, 999.3181818181819, 0.011489934741132093},
    {"wide", 8, 700.0, 784.0, 995.0, 1216.0, 1300.0, 998.75, 0.1891761809428892},
    {"one", 1, 42.0, 42.0, 42.0, 42.0, 42.0, 42.0, kNaN},
    {"two", 2, 1.0, 1.2, 2.0, 2.8, 3.0, 2.0, 0.7071067811865476},
    {"ten", 10, 1.0, 1.9, 5.5, 9.1, 10.0, 5.5, 0.5504818825631803},
    };
    for (const Row& row : table) {
        const SampleSummary s = Summarize(ReferenceSamples().at(row.sample));
        const std::string name = row.sample;
        EXPECT_EQ(s.count, row.count) << name;
        ExpectClose(row.min, s.min, name + " min");
        ExpectClose(row.p10, s.p10, name + " p10");
        ExpectClose(row.median, s.median, name + " median");
        ExpectClose(row.p90, s.p90, name + " p90");
        ExpectClose(row.max, s.max, name + " max");
        ExpectClose(row.mean, s.mean, name + " mean");
        ExpectClose(row.cv, s.cv, name + " cv");
    }
}

TEST(SampleSummary, LeavesOutNaNAndDoesNotDependOnOrder)
{
    // The four values left sort to 1, 4, 7, 10, so the median is the mean of 4 and 7. Counting the
    // NaNs would shift every rank.
    const SampleSummary s = Summarize({10, kNaN, 1, 4, kNaN, 7});
    EXPECT_EQ(s.count, 4u);
    EXPECT_DOUBLE_EQ(s.min, 1);
    EXPECT_DOUBLE_EQ(s.p10, 1.9);  // rank 0.3 between 1 and 4
    EXPECT_DOUBLE_EQ(s.median, 5.5);
    EXPECT_DOUBLE_EQ(s.max, 10);
}

TEST(SampleSummary, EmptyAndDegenerateSamples)
{
    // A sample of nothing but NaN is treated as empty: the count is 0, and every other figure is
    // NaN, not a 0 that could pass for a measurement.
    const SampleSummary none = Summarize({kNaN});
    EXPECT_EQ(none.count, 0u);
    for (double figure : {none.min, none.p10, none.median, none.p90, none.max, none.mean, none.cv})
        EXPECT_TRUE(std::isnan(figure));

    // Equal values: no spread, and no interpolation noise between them.
    const SampleSummary flat = Summarize({0.1, 0.1, 0.1});
    EXPECT_EQ(flat.p10, 0.1);
    EXPECT_EQ(flat.p90, 0.1);
    // Compared exactly on purpose: adding 0.1 three times in doubles gives slightly more than 0.3,
    // so a mean taken naively could leave a tiny false spread.
    EXPECT_EQ(flat.cv, 0);

    // A mean of 0 has no relative spread.
    EXPECT_TRUE(std::isnan(Summarize({-1, 1}).cv));
}

// The position is a fraction from 0 to 1, not a percentage, and anything outside is clamped to the
// nearer end. The input must already be ascending; 0.5 has rank 1.5 here, halfway between 2 and 4.
TEST(PercentileOfSorted, EndsAndClamping)
{
    const std::vector<double> sorted = {1, 2, 4, 8};
    EXPECT_EQ(PercentileOfSorted(sorted, 0), 1);
    EXPECT_EQ(PercentileOfSorted(sorted, 1), 8);
    EXPECT_EQ(PercentileOfSorted(sorted, -0.5), 1);
    EXPECT_EQ(PercentileOfSorted(sorted, 1.5), 8);
    EXPECT_DOUBLE_EQ(PercentileOfSorted(sorted, 0.5), 3);
    EXPECT_TRUE(std::isnan(PercentileOfSorted({}, 0.5)));
    const double infinity = std::numeric_limits<double>::infinity();
    // Rank 1.5 falls between two infinities, where interpolating by their difference would compute
    // infinity minus infinity and give NaN.
    EXPECT_EQ(PercentileOfSorted({1, infinity, infinity}, 0.75), infinity);
}

// These helpers take unsorted values that may hold NaN, unlike PercentileOfSorted, and must follow
// the same rules as the full summary: skip NaN, and return NaN when nothing is left.
TEST(SampleSummary, MinimumMedianAndMaximumLeaveNaNOut)
{
    const struct
    {
        std::vector<double> values;
        double min, median, max;
    } cases[] = {
        {{3, 1, 2}, 1, 2, 3},
        {{4, kNaN, 1, 3, 2}, 1, 2.5, 4},  // even count: the mean of the middle two
        {{kNaN, 5}, 5, 5, 5},
        {{}, kNaN, kNaN, kNaN},
        {{kNaN}, kNaN, kNaN, kNaN},
    };
    for (const auto& c : cases) {
        ExpectClose(c.min, MinimumOf(c.values), "min");
        ExpectClose(c.median, MedianOf(c.values), "median");
        ExpectClose(c.max, MaximumOf(c.values), "max");
    }
}
