// The virtual memory sweep against a recording sink, a scripted clock and heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "EngineTestSupport.h"
#include "engine/program/SweepSizes.h"
#include "engine/program/VirtualMemorySweep.h"

namespace {

using Line = RecordingSink::Line;

class SweepTest : public ::testing::Test
{
protected:
    void Run(int start, int end, int step, uint32_t elapsed = 3, int failAt = -1)
    {
        ScriptForEngineTest(services, elapsed, failAt);
        RunVirtualMemorySweep(t.table, start, end, step, sink, line, services);
    }

    FakeServices services;
    LeftoverTable t;
    RecordingSink sink;
    char line[100];
};

TEST_F(SweepTest, MeasuresEachSizeWithItsRowsAndEntry)
{
    Run(16, 64, 16, 3);

    EXPECT_EQ(t.count, 4);
    EXPECT_EQ(services.allocations,
              (std::vector<size_t>{16u << 20, 32u << 20, 48u << 20, 64u << 20}));
    ASSERT_EQ(sink.lines.size(), 12u);
    EXPECT_EQ(sink.lines[0], (Line{10, 10, "Tesztelés 16 MB-tal..."}));
    EXPECT_EQ(sink.lines[1], (Line{10, 25, "Idő: 3 ezredmásodperc"}));
    EXPECT_EQ(sink.lines[2], (Line{250, 25, "5333.333333 MB/másodperc"}));
    EXPECT_EQ(sink.lines[9], (Line{10, 100, "Tesztelés 64 MB-tal..."}));
    EXPECT_EQ(sink.lines[10].y, 115);
    EXPECT_EQ(sink.lines[11].y, 115);

    // The texts carry the double-precision quotient, the rate its single-precision rounding.
    EXPECT_STREQ(t.entries[0].m_szCaption, "16 MB, 3 ms");
    EXPECT_STREQ(t.entries[0].m_szRate, "5333.333333 MB/s");
    EXPECT_EQ(t.entries[0].m_fRate, static_cast<float>(16000.0 / 3));
    EXPECT_NE(static_cast<double>(t.entries[0].m_fRate), 16000.0 / 3);
    EXPECT_STREQ(t.entries[3].m_szCaption, "64 MB, 3 ms");
    EXPECT_TRUE(t.IsLeftover(4));

    // Each block is freed after its measurement and only then is the next one allocated.
    EXPECT_EQ(services.releases, services.blocks);
}

TEST_F(SweepTest, TextsAreWindows1250)
{
    Run(16, 16, 16);
    // "Idő" and "másodperc": ő is 0xF5 and á is 0xE1 in code page 1250.
    EXPECT_EQ(static_cast<unsigned char>(sink.lines[1].text[2]), 0xF5);
    EXPECT_EQ(static_cast<unsigned char>(sink.lines[2].text.find('\xE1') != std::string::npos), 1);
}

TEST_F(SweepTest, ZeroMillisecondsAndZeroMegabytes)
{
    Run(0, 16, 16, 0);
    ASSERT_EQ(t.count, 2);
    EXPECT_STREQ(t.entries[0].m_szCaption, "0 MB, 0 ms");
    EXPECT_EQ(t.entries[0].m_fRate, 0.0f);
    EXPECT_STREQ(t.entries[1].m_szRate, "1600000.000000 MB/s");
    EXPECT_EQ(t.entries[1].m_fRate, 1600000.0f);
}

TEST_F(SweepTest, MeasuresNothingForInputItCannotMeasure)
{
    struct Case { int start, end, step; };
    const Case cases[] = {
        {64, 16, 16},     // start above the end
        {-16, 64, 16},    // negative start
        {16, 64, -16},    // negative step
        {16, 64, 0},      // no step at all
        {2048, 4096, 16}, // the first block already 2048 MB
        {3000, 2000, -1000},
        {INT_MIN, INT_MAX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " step " << c.step);
        Run(c.start, c.end, c.step);
        EXPECT_EQ(t.count, 0);
        EXPECT_TRUE(services.allocations.empty());
        EXPECT_TRUE(sink.lines.empty());
        EXPECT_TRUE(t.IsLeftover(0));
    }
}

TEST_F(SweepTest, StopsAtTheHundredthEntry)
{
    Run(0, 2000, 1);
    EXPECT_EQ(t.count, 100);
    EXPECT_EQ(services.allocations.size(), 100u);
    EXPECT_STREQ(t.entries[99].m_szCaption, "99 MB, 3 ms");
}

TEST_F(SweepTest, StopsAtABlockThatCannotBeAllocated)
{
    Run(16, 64, 16, 3, 2);  // the 48 MB block fails
    EXPECT_EQ(t.count, 2);
    EXPECT_TRUE(t.IsLeftover(2));
    ASSERT_EQ(sink.lines.size(), 7u);
    EXPECT_EQ(sink.lines.back(), (Line{10, 70, "Nem sikerült 48 MB memóriát foglalni."}));
    EXPECT_EQ(services.clockReads, 4);  // nothing timed for the missing block
}

std::vector<int> SizesInMB(int start, int end, int step)
{
    std::vector<int> result;
    SweepSizes sizes(start, end, step);
    int64_t bytes = 0;
    while (sizes.Next(bytes)) {
        EXPECT_EQ(bytes % (1 << 20), 0);
        result.push_back(static_cast<int>(bytes >> 20));
    }
    return result;
}

TEST(SweepSizes, StayWithinTheTableAndBelow2048Megabytes)
{
    struct Case { int start, end, step; std::vector<int> sizes; };
    const Case cases[] = {
        {16, 64, 16, {16, 32, 48, 64}},
        {0, 16, 16, {0, 16}},
        {16, 16, 16, {16}},
        {16, 70, 16, {16, 32, 48, 64}},          // the end need not be a size
        {1024, 3072, 1008, {1024, 2032}},        // 3040 would be 2048 MB or more
        {2000, INT_MAX, INT_MAX, {2000}},        // the size after it cannot overflow
        {2032, 2047, 1, {2032, 2033, 2034, 2035, 2036, 2037, 2038, 2039, 2040, 2041, 2042,
                         2043, 2044, 2045, 2046, 2047}},
        {-16, 64, 16, {}}, {16, 64, 0, {}}, {16, 64, -16, {}}, {64, 16, 16, {}},
        {2048, 4096, 16, {}}, {INT_MIN, INT_MAX, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizesInMB(c.start, c.end, c.step), c.sizes) << c.start << ".." << c.end << " step " << c.step;

    // At most one size per entry of the table.
    const std::vector<int> many = SizesInMB(0, 2000, 1);
    ASSERT_EQ(many.size(), 100u);
    EXPECT_EQ(many.back(), 99);
    EXPECT_EQ(SizesInMB(16, 2032, 16).size(), 100u);
}

}  // namespace
