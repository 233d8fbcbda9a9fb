// The cache and main memory test against a recording sink, a scripted clock and heap.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/program/CacheMeasurement.h"

namespace {

using Line = RecordingSink::Line;

// Runs the cache and main memory test with a scripted clock and heap, so the block sizes, progress
// lines, captions and rates can be compared exactly. Run scripts the services and then hands the
// table and the sink to RunCacheTest; the tests afterwards read what those three objects recorded.
// The failure test builds its own objects for each round instead.
class CacheMeasurementTest : public ::testing::Test
{
protected:
    // Allocations count from 0, so the default failAt of -1 matches none and every stage gets its
    // blocks.
    void Run(int l1, int l2, uint32_t elapsed, int failAt = -1)
    {
        // Must come before the run: it empties the record that the tests compare from its first
        // entry.
        ScriptForEngineTest(services, elapsed, failAt);
        RunCacheTest(t.table, l1, l2, sink, services);
    }

    FakeServices services;
    LeftoverTable t;
    RecordingSink sink;
};

TEST_F(CacheMeasurementTest, RunsTheThreeStagesInOrder)
{
    // The run has to replace this count with its own 3, yet leave entries 3 to 9 as they were.
    t.count = 10;  // a sweep of ten sizes before
    Run(16, 128, 7);

    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(services.allocations,
              (std::vector<size_t>{8192, 8192, 65536, 65536, 2097152, 2097152}));
    EXPECT_EQ(services.releases, services.blocks);  // first, then second, per stage
    const std::vector<Line> expected = {
        {10, 10, "L1 cache használata...tesztelés..."}, {10, 25, "Teszt kész."},
        {10, 50, "L2 cache használata...tesztelés..."}, {10, 65, "Teszt kész."},
        {10, 90, "Központi memória használata...tesztelés..."}, {10, 105, "Teszt kész."},
    };
    EXPECT_EQ(sink.lines, expected);

    // 312.5, 250 and 400 megabytes in 7 ms; the texts show the stored single-precision value.
    EXPECT_EQ(t.entries[0].m_fRate, static_cast<float>(312.5 * 1000 / 7));
    EXPECT_STREQ(t.entries[0].m_szCaption, "Idő: 7ms, 10000 teszt");
    EXPECT_STREQ(t.entries[0].m_szRate, "L1 Átvitel: 44642.855469MB/s");
    EXPECT_STREQ(t.entries[1].m_szCaption, "Idő: 7ms, 1000 teszt");
    EXPECT_STREQ(t.entries[1].m_szRate, "L2 Átvitel: 35714.285156MB/s");
    EXPECT_STREQ(t.entries[2].m_szCaption, "Idő: 7ms, 50 teszt");
    EXPECT_STREQ(t.entries[2].m_szRate, "Közpmem Átvitel: 57142.855469MB/s");
    for (int i = 3; i < 10; ++i)
        EXPECT_TRUE(t.IsLeftover(i)) << i;
}

TEST_F(CacheMeasurementTest, ZeroMillisecondsUseTheRateRule)
{
    Run(16, 128, 0);
    // 312.5 megabytes in 0 ms give the same rate as 0.01 ms would: 312.5 * 1000 / 0.01 = 31250000,
    // so the result stays finite.
    EXPECT_EQ(t.entries[0].m_fRate, 31250000.0f);
    EXPECT_STREQ(t.entries[0].m_szCaption, "Idő: 0ms, 10000 teszt");
    EXPECT_STREQ(t.entries[0].m_szRate, "L1 Átvitel: 31250000.000000MB/s");
}

TEST_F(CacheMeasurementTest, LargestAcceptedSizes)
{
    Run(127, 1023, 400);
    EXPECT_EQ(services.allocations,
              (std::vector<size_t>{127 * 512, 127 * 512, 1023 * 512, 1023 * 512,
                                   1023 * 16384, 1023 * 16384}));
}

TEST_F(CacheMeasurementTest, StopsAtAStageWhoseBlocksCannotBeAllocated)
{
    for (int failing = 0; failing < 6; ++failing) {
        SCOPED_TRACE(failing);
        // New objects each round, so entries, lines or releases of an earlier round cannot satisfy
        // the checks.
        LeftoverTable fresh;
        RecordingSink lines;
        FakeServices failingServices;
        ScriptForEngineTest(failingServices, 7, failing);
        RunCacheTest(fresh.table, 16, 128, lines, failingServices);

        // Each stage allocates two blocks: failing 3 is the second block of stage 1, so one stage
        // is complete, with two clock readings and 2 + 1 releases.
        const int stage = failing / 2;
        EXPECT_EQ(fresh.count, stage);
        EXPECT_TRUE(fresh.IsLeftover(stage));
        EXPECT_EQ(failingServices.clockReads, 2 * stage);
        // A first block that was had is given back when the second is missing.
        EXPECT_EQ(failingServices.releases.size(), static_cast<size_t>(2 * stage + failing % 2));
        const char* sizes[] = {"8192", "65536", "2097152"};
        ASSERT_FALSE(lines.lines.empty());
        // The failure text stands where the stage's opening line stands in a full run: y is 10, 50
        // or 90.
        EXPECT_EQ(lines.lines.back(),
                  (Line{10, 10 + 40 * stage,
                        std::string("Nem sikerült két ") + sizes[stage] + " bájtos blokkot foglalni."}));
    }
}

}  // namespace
