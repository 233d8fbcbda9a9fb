// The warm-up on scripted measurements and a scripted clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/checks/WarmUp.h"

namespace {

// Each measurement gives the next scripted rate (the last one for ever after) and moves the
// clock by its duration.
struct ScriptedRun
{
    // Must hold at least one rate, as the last one is repeated once the script runs out.
    std::vector<double> rates;
    uint64_t durationNs = 100000000;  // 100 ms
    uint64_t now = 5000;              // an arbitrary origin
    // Counts the measurements really made, to be compared with the number the warm-up reports.
    int taken = 0;

    double Measure()
    {
        // The clock moves during the measurement, so a time read afterwards includes it.
        now += durationNs;
        const size_t i = static_cast<size_t>(taken++);
        return rates[i < rates.size() ? i : rates.size() - 1];
    }
};

// Both lambdas hold the same run by reference: measuring moves the clock that the second one
// reads, and the caller can look at run.taken afterwards.
WarmUpResult WarmUpOn(ScriptedRun& run, const WarmUpBounds& bounds = {})
{
    return WarmUp([&run]() { return run.Measure(); }, [&run]() { return run.now; }, bounds);
}

}  // namespace

TEST(WarmUp, RatesAgreeWithinTheShareOfTheLarger)
{
    struct Case { double a, b; bool agree; };
    // 1000 and 1020 differ by 20, within 2% of 1020, which is 20.4. 1021 differs by 21, above its
    // 20.42. Zero, negative and non-finite rates do not agree even with themselves, so failed
    // measurements cannot settle a warm-up.
    const Case cases[] = {
        {1000, 1000, true}, {1000, 1020, true}, {1020, 1000, true}, {1000, 1021, false},
        {1000, 0, false}, {0, 0, false}, {NAN, NAN, false}, {1000, INFINITY, false},
        {-1000, -1000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RatesAgree(c.a, c.b, 0.02), c.agree) << c.a << " and " << c.b;
}

TEST(WarmUp, StopsAtTheFirstAgreeingPairOrAtABound)
{
    struct Case
    {
        const char* what;
        std::vector<double> rates;
        WarmUpBounds bounds;
        int measurements;
        bool settled;
    };
    const WarmUpBounds standard;  // 2%, 2 s, 100 measurements
    // Only neighbours are compared. In the ramp, 4800 and 4850 differ by 50, within 97, so it ends
    // at the fifth measurement. With a limit of 50 ms, one measurement of 100 ms has used up the
    // time and no second one starts.
    const Case cases[] = {
        {"settles at once", {5000}, standard, 2, true},
        {"settles after a ramp", {2000, 3000, 4000, 4800, 4850, 4990}, standard, 5, true},
        {"a pair apart by more than 2% does not settle it", {4000, 4100, 4200, 4200}, standard, 4,
         true},
        // 100 ms each: 19 fit in 2 s with room for another 100 ms, the 20th ends at 2 s.
        {"never settles: the time bound", {1000, 2000}, standard, 20, false},
        {"never settles: the count bound", {1000, 2000}, {0.02, 2000000000, 7}, 7, false},
        {"a measurement longer than the limit runs alone", {1000}, {0.02, 50000000, 100}, 1,
         false},
        {"rates that are not numbers never agree", {NAN}, {0.02, 2000000000, 10}, 10, false},
    };
    for (const Case& c : cases) {
        std::vector<double> rates = c.rates;
        // The text of the case decides its data here. Without the added alternation 1000, 2000
        // would go on as 2000, 2000 and settle at the third measurement.
        if (std::string(c.what).find("never settles") == 0)
            for (int i = 0; i < 200; ++i)  // alternate for ever
                rates.push_back(rates[static_cast<size_t>(i % 2)]);
        ScriptedRun run{rates};
        const WarmUpResult result = WarmUpOn(run, c.bounds);
        EXPECT_EQ(result.measurements, c.measurements) << c.what;
        EXPECT_EQ(result.settled, c.settled) << c.what;
        EXPECT_EQ(run.taken, c.measurements) << c.what;
        EXPECT_EQ(result.elapsedNs, uint64_t(c.measurements) * run.durationNs) << c.what;
        // One measurement is made whatever the limit, so the time may exceed the limit only by
        // being that single measurement.
        EXPECT_LE(result.elapsedNs, std::max<uint64_t>(c.bounds.maxNs, run.durationNs)) << c.what;
    }
}

TEST(WarmUp, ReportsTheLastRate)
{
    // 4000 and 4050 are the first pair within 2%, and the later of the two is reported, not their
    // mean.
    ScriptedRun run{{2000, 3000, 4000, 4050}};
    EXPECT_EQ(WarmUpOn(run).lastRate, 4050);
}

TEST(WarmUp, WarningOnlyWhenItDidNotSettle)
{
    const WarmUpBounds bounds;
    WarmUpResult result;
    result.settled = true;
    result.measurements = 3;
    EXPECT_EQ(WarmUpWarning(result, bounds), "");

    result.settled = false;
    result.measurements = 20;
    result.elapsedNs = 2000000000;
    EXPECT_EQ(WarmUpWarning(result, bounds),
              "the warm-up did not settle: no two successive of its 20 measurements in 2.000 s "
              "agreed within 2%, so the processor's frequency may still have been changing");

    // With a single measurement there was no pair to compare, so the sentence gives the lack of
    // time as the reason. The limit of 2.000 s in it comes from the default bounds.
    result.measurements = 1;
    result.elapsedNs = 2500000000;
    EXPECT_EQ(WarmUpWarning(result, bounds),
              "the warm-up did not settle: its one measurement took 2.500 s, leaving no time for "
              "a second within 2.000 s, so the processor's frequency may still have been "
              "changing");
}
