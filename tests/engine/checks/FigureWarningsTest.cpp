// The warnings about measured figures: their spread over runs, and threads that disagree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/checks/SpreadWarning.h"
#include "engine/checks/ThreadWarnings.h"

// Holds the warnings about measured figures to their exact wording: tables pair inputs with the
// sentence expected, and an empty string stands for no warning. The limits are strict, so a figure
// exactly at 5% or 20% passes, and input that gives nothing to compare, such as NaN or a single
// run or thread, stays silent. Because whole sentences are compared, a change of wording, units or
// rounding fails here as surely as a change of limit.
TEST(SpreadWarning, AboveFivePercentNamesTheFigureAndTheCauses)
{
    struct Case { double cv; int runs; const char* warning; };
    // The coefficient of variation goes in as a fraction and comes out in percent: 0.073 becomes
    // 7.3%. The 0.0501 row sits just above the limit and must print as 5.01%, since a figure
    // rounded to 5% would contradict "above 5%".
    const Case cases[] = {
        {0.073, 10,
         "the L1 stage's rate varies by 7.3% over its 10 runs (coefficient of variation, above "
         "5%): other work on a shared host or frequency scaling are the likely causes"},
        {0.0501, 2,
         "the L1 stage's rate varies by 5.01% over its 2 runs (coefficient of variation, above "
         "5%): other work on a shared host or frequency scaling are the likely causes"},
        {0.05, 10, ""},  // exactly the limit is still within it
        {0.01, 10, ""},
        {0.5, 1, ""},    // one run has no spread
        {NAN, 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpreadWarning("the L1 stage's rate", c.cv, c.runs), c.warning)
            << c.cv << " over " << c.runs;
}

TEST(ThreadTimeWarning, OneSentenceNamesEveryThreadFarFromTheOthersMedian)
{
    struct Case
    {
        const char* what;
        std::vector<double> threadNs;
        const char* warning;
    };
    // Each thread is held against the median of the others, not of all. With 3, 3.1, 4.1 and 2.9
    // ms, thread 3 faces 2.9, 3 and 3.1: 4.1 / 3.0 is 36.7% longer. With 10, 7 and 10.2 ms, thread
    // 2 faces the mean of 10 and 10.2, so 7 / 10.1 is 30.7% shorter, while thread 3 faces 8.5 ms
    // and lies exactly 20% above it, which is still within the limit.
    const Case cases[] = {
        {"all within 20%", {3e6, 3.5e6, 2.6e6, 3e6}, ""},
        {"one slow thread among four", {3e6, 3.1e6, 4.1e6, 2.9e6},
         "thread 3 took 4.100 ms for the L1 stage, 36.7% longer than the other threads' median "
         "of 3.000 ms"},
        {"one fast thread among three", {10e6, 7e6, 10.2e6},
         "thread 2 took 7.000 ms for the L1 stage, 30.7% shorter than the other threads' median "
         "of 10.10 ms"},
        // Two threads at 22 and 73 GB/s over the same bytes: each is far from the other.
        {"two threads apart", {3.3e6, 1e6},
         "threads 1 and 2 took from 1.000 ms to 3.300 ms for the L1 stage, each more than 20% "
         "from the other threads' median (that of all 2: 2.150 ms)"},
        // Fifteen threads, six of them late: still one sentence, the threads in runs.
        {"many threads apart", {4e6, 1e6, 1e6, 1e6, 4e6, 4e6, 4e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 4e6, 4e6},
         "threads 1, 5-7, 14 and 15 took 4.000 ms for the L1 stage, each more than 20% from the "
         "other threads' median (that of all 15: 1.000 ms)"},
        {"exactly 20% is within", {1.2e6, 1e6, 1e6}, ""},
        {"a missing time is left out", {NAN, 1e6, 1.05e6, 0}, ""},
        {"one thread", {5e6}, ""},
        {"none", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreadTimeWarning("the L1 stage", c.threadNs), c.warning) << c.what;
}

TEST(StartSkewWarning, OnlyWhenTheStartsLieMoreThanFivePercentApart)
{
    struct Case { double skewNs; double slowestNs; const char* warning; };
    // The skew is judged relative to the slowest thread's time: 0.21 ms of 4 ms is 5.25% and
    // warns, 0.2 ms is exactly 5% and does not. The same row shows that times below a millisecond
    // are printed in microseconds. A slowest time of 0 would mean dividing by zero, so it must
    // give no warning.
    const Case cases[] = {
        {7e6, 4e6,
         "the L1 stage's 15 threads started up to 7.000 ms apart, 175% of the slowest thread's "
         "4.000 ms (above 5%): its total counts them as running at once, which they did not "
         "throughout"},
        {0.21e6, 4e6,
         "the L1 stage's 15 threads started up to 210.0 us apart, 5.25% of the slowest thread's "
         "4.000 ms (above 5%): its total counts them as running at once, which they did not "
         "throughout"},
        {0.2e6, 4e6, ""},  // exactly the limit is within it
        {0, 4e6, ""},
        {1e6, 0, ""},      // no interval to judge by
        {NAN, 4e6, ""},
        {1e6, NAN, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartSkewWarning("the L1 stage", 15, c.skewNs, c.slowestNs), c.warning)
            << c.skewNs << " over " << c.slowestNs;
}

TEST(ThreadList, RunsOfNeighboursShareOneName)
{
    // Indices count from 0 and names from 1, so index 2 is thread 3.
    EXPECT_EQ(ThreadList({2}), "thread 3");
    // Two neighbours are joined by "and"; a dash appears only for longer runs, as in 1-4 below.
    EXPECT_EQ(ThreadList({0, 1}), "threads 1 and 2");
    EXPECT_EQ(ThreadList({0, 2}), "threads 1 and 3");
    EXPECT_EQ(ThreadList({0, 1, 2, 3, 6, 8}), "threads 1-4, 7 and 9");
}

TEST(AggregateRateWarning, OnlyWhenBelowTheFastestThread)
{
    struct Case { double aggregate; std::vector<double> threadRates; const char* warning; };
    // The aggregate is compared with the fastest thread, not the first or the average, and the
    // sentence names that thread. In the last row 1000 lies below 22000, yet the NaN beside it
    // leaves the fastest thread unknown, so nothing is said.
    const Case cases[] = {
        {21000, {22000, 73000},
         "the L1 stage's aggregate rate of 2 threads, 21000 MB/s, is below thread 2's own 73000 "
         "MB/s: the threads did not run at the same time or held each other up"},
        {50000, {22000, 73000},  // above thread 1, still below the fastest
         "the L1 stage's aggregate rate of 2 threads, 50000 MB/s, is below thread 2's own 73000 "
         "MB/s: the threads did not run at the same time or held each other up"},
        {95000, {22000, 73000}, ""},
        {73000, {22000, 73000}, ""},  // equal is not below
        {1000, {5000}, ""},           // one thread is its own aggregate
        {NAN, {22000, 73000}, ""},
        {1000, {22000, NAN}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AggregateRateWarning("the L1 stage", c.aggregate, c.threadRates), c.warning)
            << c.aggregate;
}
