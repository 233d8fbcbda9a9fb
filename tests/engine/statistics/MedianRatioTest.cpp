// The median ratio's bootstrap interval against bootstrap_reference.py, which implements the
// same generator and resampling in Python with Python's own medians and quantiles; its
// output is pasted here, and a CTest checks that the pasted tables are still what it prints.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/statistics/MedianRatio.h"
#include "engine/statistics/Splitmix64.h"
#include "tests/engine/statistics/ReferenceSamples.h"

// Checks the bootstrap from the bottom up: first the generator's raw draws, then the wide
// multiplication, then the bounded indexes, and last the intervals of CompareMedians. A fixed seed
// makes each run repeat the same draws, which is what allows exact expectations and pasted tables.
// When an interval row fails together with a generator test, look at the generator first, since a
// single changed draw can shift the resamples that follow.
TEST(Splitmix64, KnownDraws)
{
    // The generator's published first output from a zero state.
    EXPECT_EQ(Splitmix64(0).Next(), 0xE220A8397B1DCDAFull);

    const uint64_t fromOne[] = {
    // splitmix64 from seed 1: the first five draws
    0x910a2dec89025cc1ull, 0xbeeb8da1658eec67ull, 0xf893a2eefb32555eull, 0x71c18690ee42c90bull, 0x71bb54d8d101b5b9ull,
    };
    // One generator is kept for the whole loop because each draw advances its state; making a new
    // one per step would repeat the first value.
    Splitmix64 random(1);
    for (uint64_t expected : fromOne)
        EXPECT_EQ(random.Next(), expected);
}

// The numbers sit at the edges of the 32-bit halves, where a carry between partial products is
// easily lost: 0xFFFFFFFF fills the low half and 0x100000000 is the first value beyond it.
TEST(Splitmix64, TheWideProductInHalvesIsExact)
{
    const uint64_t numbers[] = {0, 1, 0xFFFFFFFFull, 0x100000000ull, ~0ull, 0x9E3779B97F4A7C15ull};
    for (uint64_t a : numbers)
        for (uint64_t b : numbers) {
            const WideProduct p = MultiplyInHalves(a, b);
            // Unsigned 64-bit multiplication wraps modulo 2^64, so the plain product is exactly
            // the low word.
            EXPECT_EQ(p.low, a * b) << a << " x " << b;
#ifdef __SIZEOF_INT128__
            // The high word needs a 128-bit type, which not every compiler has; elsewhere the
            // fixed case and the random pairs below still cover it.
            EXPECT_EQ(p.high, static_cast<uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64));
#endif
        }
    // That product is (2^64 - 2) * 2^64 + 1, so the high word is 2^64 - 2 and the low word is 1.
    EXPECT_EQ(MultiplyInHalves(~0ull, ~0ull).high, ~0ull - 1);  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
    Splitmix64 random(9);
    for (int i = 0; i < 1000; ++i) {
        const uint64_t a = random.Next(), b = random.Next();
        // Both routes must give the same high word, or one seed could lead to different results
        // depending on which route a platform takes.
        EXPECT_EQ(MultiplyInHalves(a, b).high, MultiplyWide(a, b).high);
    }
}

TEST(Splitmix64, BelowStaysInRangeAndReachesEveryIndex)
{
    Splitmix64 random(3);
    for (uint64_t bound : {1ull, 2ull, 7ull, 1000ull, (1ull << 63) + 5}) {
        // Bounds above 1000 start as already seen, since 20000 draws have no real chance of
        // hitting one given index among 2^63 + 5; for them only the range is checked. For 1000,
        // each index is expected about 20 times.
        bool seenLast = bound > 1000;
        for (int i = 0; i < 20000; ++i) {
            const uint64_t index = random.Below(bound);
            ASSERT_LT(index, bound);
            seenLast = seenLast || index == bound - 1;
        }
        EXPECT_TRUE(seenLast) << bound;
    }
}

TEST(CompareMedians, AgreesWithTheIndependentTable)
{
    // The ratio is the candidate's median over the baseline's: tied against slow gives 999 / 1000
    // = 0.999. Comparing slow with itself gives exactly 1 but still an interval of some width,
    // because the two sides are resampled independently.
    struct Row { const char* baseline; const char* candidate; int resamples; uint64_t seed;
                 double ratio, low, high; };
    const Row table[] = {
    // bootstrap: baseline, candidate, resamples, seed, ratio, low, high
    {"slow", "fast", 2000, 0x5461727665ull, 1.1042292292292293, 1.0924416994334143, 1.117550505050505},
    {"slow", "slow", 2000, 0x5461727665ull, 1.0, 0.9875992063492065, 1.0125565042692115},
    {"fast", "wide", 2000, 0x5461727665ull, 0.9019830028328611, 0.7491749140526788, 1.0610526949276895},
    {"tied", "slow", 3001, 0x7ull, 0.999, 0.99, 1.008},
    };
    for (const Row& row : table) {
        BootstrapSettings settings;
        settings.resamples = row.resamples;
        settings.seed = row.seed;
        const MedianRatio r = CompareMedians(ReferenceSamples().at(row.baseline),
                                             ReferenceSamples().at(row.candidate), settings);
        const std::string name = std::string(row.baseline) + " / " + row.candidate;
        ASSERT_TRUE(r.hasInterval) << name << ": " << r.noInterval;
        // The draws are the same everywhere; the last bit of a double may not be (x87).
        EXPECT_NEAR(r.ratio, row.ratio, 1e-12) << name;
        EXPECT_NEAR(r.low, row.low, 1e-12) << name;
        EXPECT_NEAR(r.high, row.high, 1e-12) << name;
    }
}

// Resampling picks runs by index, so under one seed a reversed sample would yield other resamples
// unless the order is evened out first. The bounds are compared exactly because both calls run on
// the same machine.
TEST(CompareMedians, TheDefaultSeedIsFixedAndTheOrderOfRunsDoesNotMatter)
{
    std::vector<double> slow = ReferenceSamples().at("slow");
    const std::vector<double>& fast = ReferenceSamples().at("fast");
    const MedianRatio first = CompareMedians(slow, fast);
    std::reverse(slow.begin(), slow.end());
    const MedianRatio again = CompareMedians(slow, fast);
    EXPECT_EQ(first.low, again.low);
    EXPECT_EQ(first.high, again.high);
    EXPECT_LE(first.low, first.ratio);
    EXPECT_GE(first.high, first.ratio);
}

// Losing the interval does not lose the ratio: it is still given whenever both medians allow it,
// while low and high become NaN and noInterval says why.
TEST(CompareMedians, NoIntervalWithoutRunsEnoughOrWithUnusableRuns)
{
    const double nan = std::nan("");
    const std::vector<double> five = {10, 11, 12, 13, 14};
    struct Case { std::vector<double> a, b; double ratio; const char* why; };
    // NaN runs are dropped before counting, so the third row has 4 usable runs with median 13.5
    // against 12. A single 0 or infinity rules out the interval even when the medians are fine, as
    // in 12 / 2 = 6 and 3 / 12 = 0.25. Three zeros of five make the baseline median 0, which
    // leaves no ratio either. With both sides empty, the first report is the one named.
    const Case cases[] = {
        {{10, 11, 12, 13}, five, 12 / 11.5, "the first report has 4 runs of this figure, an interval needs 5 on both sides"},
        {five, {24}, 2.0, "the second report has 1 run of this figure, an interval needs 5 on both sides"},
        {five, {12, 13, nan, 14, nan, 15}, 13.5 / 12, "the second report has 4 runs"},
        {{0, 1, 2, 3, 4}, five, 6.0, "0, negative or infinite"},
        {five, {1, 2, 3, 4, HUGE_VAL}, 0.25, "0, negative or infinite"},
        {{0, 0, 0, 1, 1}, five, nan, "0, negative or infinite"},
        {{}, {}, nan, "the first report has 0 runs"},
    };
    for (const Case& c : cases) {
        const MedianRatio r = CompareMedians(c.a, c.b);
        EXPECT_FALSE(r.hasInterval) << c.why;
        EXPECT_NE(r.noInterval.find(c.why), std::string::npos) << r.noInterval;
        EXPECT_TRUE(std::isnan(r.low) && std::isnan(r.high)) << c.why;
        // NaN is unequal to everything, itself included, so an expected NaN needs its own check.
        if (std::isnan(c.ratio))
            EXPECT_TRUE(std::isnan(r.ratio)) << c.why;
        else
            EXPECT_DOUBLE_EQ(r.ratio, c.ratio) << c.why;
    }
}
