// The transfer width test against a recording sink, a scripted clock and heap.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/program/TransferWidthMeasurement.h"

namespace {

using Line = RecordingSink::Line;

// Runs the transfer width test on scripted services and keeps the table and the sink's lines, so
// that each case can compare captions, rates and row positions exactly.
class TransferWidthMeasurementTest : public ::testing::Test
{
protected:
    // The fourth stage needs both allowMmx and hasMmx, so they are set apart. failAt is the
    // zero-based index of the allocation that fails; with -1 none does.
    void Run(bool allowMmx, uint32_t elapsed, bool hasMmx = true, int failAt = -1)
    {
        ScriptForEngineTest(services, elapsed, failAt);
        services.WithMmx(hasMmx);
        RunTransferWidthTest(t.table, allowMmx, sink, services);
    }

    FakeServices services;
    LeftoverTable t;
    RecordingSink sink;
};

TEST_F(TransferWidthMeasurementTest, ThreeStagesWithoutMmx)
{
    // A stage counts as 200 MB, so 400 ms gives 200 * 1000 / 400 = 500 MB/s.
    Run(false, 400);
    EXPECT_EQ(t.count, 3);
    const std::vector<Line> expected = {
        {10, 10, "Tesztelés 8 bites adatokkal..."}, {10, 25, "8 bites kész."},
        {10, 50, "Tesztelés 16 bites adatokkal..."}, {10, 65, "16 bites kész."},
        {10, 90, "Tesztelés 32 bites adatokkal..."}, {10, 105, "32 bites kész."},
    };
    EXPECT_EQ(sink.lines, expected);
    EXPECT_STREQ(t.entries[0].m_szCaption, "8 bites átvitel");
    EXPECT_STREQ(t.entries[1].m_szCaption, "16 bites átvitel");
    EXPECT_STREQ(t.entries[2].m_szCaption, "32 bites átvitel");
    EXPECT_STREQ(t.entries[2].m_szRate, "500.000000MB/s");
    EXPECT_EQ(t.entries[2].m_fRate, 500.0f);
    EXPECT_TRUE(t.IsLeftover(3));
    // Two blocks of 2 MB for each of the three stages.
    EXPECT_EQ(services.allocations, std::vector<size_t>(6, 2097152));
}

TEST_F(TransferWidthMeasurementTest, FourStagesWithMmx)
{
    Run(true, 37);
    EXPECT_EQ(t.count, 4);
    ASSERT_EQ(sink.lines.size(), 8u);
    EXPECT_EQ(sink.lines[6], (Line{10, 130, "Tesztelés 64 bites(MMX) adatokkal..."}));
    EXPECT_EQ(sink.lines[7], (Line{10, 145, "64 bites kész."}));
    EXPECT_STREQ(t.entries[3].m_szCaption, "64 bites(MMX) átvitel");
    // The text shows the single-precision value: 200000 / 37 rounded to float.
    EXPECT_STREQ(t.entries[3].m_szRate, "5405.405273MB/s");
}

TEST_F(TransferWidthMeasurementTest, ZeroMilliseconds)
{
    // Zero milliseconds count as 0.01 ms: 200 * 100000, which a float holds exactly.
    Run(false, 0);
    EXPECT_STREQ(t.entries[0].m_szRate, "20000000.000000MB/s");
    EXPECT_EQ(t.entries[0].m_fRate, 20000000.0f);
}

TEST_F(TransferWidthMeasurementTest, MmxAllowedOnAProcessorWithoutIt)
{
    Run(true, 37, false);
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(sink.lines.size(), 6u);
    EXPECT_TRUE(t.IsLeftover(3));
}

TEST_F(TransferWidthMeasurementTest, StopsAtAStageWhoseBlocksCannotBeAllocated)
{
    // Four stages take two blocks each, so the eight indexes fail the first and the second block
    // of every stage.
    for (int failing = 0; failing < 8; ++failing) {
        SCOPED_TRACE(failing);
        // New objects each turn, since entries and lines of an earlier turn would upset the counts
        // below.
        LeftoverTable fresh;
        RecordingSink lines;
        FakeServices failingServices;
        ScriptForEngineTest(failingServices, 37, failing);
        failingServices.WithMmx(true);
        RunTransferWidthTest(fresh.table, true, lines, failingServices);

        const int stage = failing / 2;
        EXPECT_EQ(fresh.count, stage);
        EXPECT_TRUE(fresh.IsLeftover(stage));
        // Each finished stage leaves two lines; the failing one leaves its opening line and the
        // error, placed where its closing line would stand. With failing 5, stage is 2: six lines,
        // the last at y 105.
        ASSERT_EQ(lines.lines.size(), static_cast<size_t>(2 * stage + 2));
        EXPECT_EQ(lines.lines.back(),
                  (Line{10, 25 + 40 * stage, "Nem sikerült két 2097152 bájtos blokkot foglalni."}));
    }
}

}  // namespace
