// Tests of the chart painter: the exact sequence of drawing primitives it issues.
#include "chart/ChartPainter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

// Records every primitive as one line of text, e.g. "rect 31 5 168 350" or "text 1 342 0-".
class RecordingTarget : public ChartTarget
{
public:
    explicit RecordingTarget(bool greenBrushAvailable = true)
        : m_greenBrushAvailable(greenBrushAvailable) {}

    void SelectWhiteBrush() override { calls.push_back("white"); }
    // The call is recorded before the result is given, so a target without the brush leaves the
    // same record as one with it, and the two can be compared directly.
    bool SelectGreenBrush() override
    {
        calls.push_back("green");
        return m_greenBrushAvailable;
    }
    void DrawRectangle(int left, int top, int right, int bottom) override
    {
        calls.push_back("rect " + std::to_string(left) + " " + std::to_string(top) + " " +
                        std::to_string(right) + " " + std::to_string(bottom));
    }
    void WriteText(int x, int y, const char* text) override
    {
        calls.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    }

    std::vector<std::string> calls;

private:
    bool m_greenBrushAvailable;
};

struct Table
{
    CResultEntry entries[kResultCapacity];

    void Set(int index, float rate, const char* caption, const char* rateText)
    {
        entries[index].m_fRate = rate;
        // Longer texts are cut to the buffer and still terminated. The index is not checked and
        // must be below kResultCapacity.
        std::snprintf(entries[index].m_szCaption, sizeof entries[index].m_szCaption, "%s", caption);
        std::snprintf(entries[index].m_szRate, sizeof entries[index].m_szRate, "%s", rateText);
    }
};

struct Line
{
    char text[100];
    // A known starting text shows whether the painter wrote to the buffer at all.
    Line() { std::strcpy(text, "unchanged"); }
};

Table ExampleTable()
{
    Table table;
    table.Set(0, 120.5f, "Idő: 10ms, 64 teszt", "L1 Átvitel: 120.500000MB/s");
    table.Set(1, 80.25f, "Idő: 20ms, 64 teszt", "L2 Átvitel: 80.250000MB/s");
    table.Set(2, 40.0f, "Idő: 40ms, 2 teszt", "Közpmem Átvitel: 40.000000MB/s");
    return table;
}

// Returns the recorded calls alone; tests that check the label buffer call PaintChart themselves.
std::vector<std::string> Paint(const Table& table, int count, int cx = 640, int cy = 400,
                               bool green = true)
{
    RecordingTarget target(green);
    Line line;
    PaintChart(target, cx, cy, table.entries, count, line.text);
    return target.calls;
}

} // namespace

TEST(ChartPainter, ExampleChartPrimitiveByPrimitive)
{
    const Table table = ExampleTable();
    RecordingTarget target;
    Line line;
    PaintChart(target, 640, 400, table.entries, 3, line.text);

    // The order matters, as later shapes cover earlier ones: background first, then each entry's
    // bar, caption and rate, and the axis labels last, from 0 upward.
    const std::vector<std::string> expected = {
        "white",
        "rect 0 0 640 400",
        "green",
        "rect 31 5 168 350",
        "text 20 360 Idő: 10ms, 64 teszt",
        "text 20 380 L1 Átvitel: 120.500000MB/s",
        "rect 241 120 378 350",
        "text 230 360 Idő: 20ms, 64 teszt",
        "text 230 380 L2 Átvitel: 80.250000MB/s",
        "rect 451 235 588 350",
        "text 440 360 Idő: 40ms, 2 teszt",
        "text 440 380 Közpmem Átvitel: 40.000000MB/s",
        "text 1 342 0-",
        "text 1 284 20-",
        "text 1 227 40-",
        "text 1 170 60-",
        "text 1 112 80-",
        "text 1 55 100-",
        "text 1 -1 120-",
    };
    EXPECT_EQ(expected, target.calls);
    // Each label is written to the caller's buffer in turn, so the last one remains.
    EXPECT_STREQ("120-", line.text);
}

TEST(ChartPainter, EmptyTableDrawsNothing)
{
    const Table table = ExampleTable();
    // With no entries even the background is left out, and the buffer keeps its text.
    for (int count : {0, -1, -100000})
    {
        RecordingTarget target;
        Line line;
        PaintChart(target, 640, 400, table.entries, count, line.text);
        EXPECT_TRUE(target.calls.empty()) << "count " << count;
        EXPECT_STREQ("unchanged", line.text);
    }
}

TEST(ChartPainter, CountAboveCapacityDrawsTheWholeTable)
{
    Table table;
    for (int i = 0; i < kResultCapacity; ++i)
        table.Set(i, static_cast<float>(i + 1), "c", "r");
    const std::vector<std::string> full = Paint(table, kResultCapacity);
    EXPECT_EQ(full, Paint(table, kResultCapacity + 1));
    EXPECT_EQ(full, Paint(table, 2147483647));
    // Three opening calls, three for each entry, then the labels: the largest rate is 100, so they
    // go from 0 to 100 in tens.
    EXPECT_EQ(3u + 3u * kResultCapacity + 11u, full.size());  // M = 100: 11 labels
}

TEST(ChartPainter, MissingGreenBrushKeepsDrawing)
{
    const Table table = ExampleTable();
    EXPECT_EQ(Paint(table, 3), Paint(table, 3, 640, 400, false));
}

TEST(ChartPainter, NoPositiveRateDrawsFlatBarsAndTheZeroLabel)
{
    Table table;
    table.Set(0, 0.0f, "a", "b");
    table.Set(1, -2.0f, "c", "d");
    RecordingTarget target;
    Line line;
    PaintChart(target, 640, 400, table.entries, 2, line.text);
    // The slot is (640 - 10) / 2 = 315, so the first bar runs from 31 + 10 = 41 to 4 * 315 / 5 =
    // 252, and the second 315 further right. Top and bottom are both 350.
    const std::vector<std::string> expected = {
        "white", "rect 0 0 640 400", "green",
        "rect 41 350 252 350", "text 25 360 a", "text 25 380 b",
        "rect 356 350 567 350", "text 340 360 c", "text 340 380 d",
        "text 1 342 0-",
    };
    EXPECT_EQ(expected, target.calls);
    EXPECT_STREQ("0-", line.text);
}

TEST(ChartPainter, HugeMaximumDrawsOneLabelPerRow)
{
    Table table;
    table.Set(0, 31250000.0f, "Idő: 0ms, 2000 teszt", "L1 Átvitel: 31250000.000000MB/s");
    table.Set(1, 2000.0f, "b", "c");
    RecordingTarget target;
    Line line;
    PaintChart(target, 640, 400, table.entries, 2, line.text);

    std::set<int> rows;
    size_t labels = 0;
    // Labels begin at call 9, after three opening calls and three for each of the two entries.
    for (size_t i = 9; i < target.calls.size(); ++i)
    {
        int y = 0;
        ASSERT_EQ(1, std::sscanf(target.calls[i].c_str(), "text 1 %d", &y)) << target.calls[i];
        rows.insert(y);
        ++labels;
    }
    // The set drops repeated rows, so equal sizes mean that no two labels share one.
    EXPECT_EQ(rows.size(), labels);
    EXPECT_LE(labels, 400u);
    EXPECT_EQ("text 1 342 0-", target.calls[9]);
    // 342 - 345 * 31249900 / 31250000 is about -2.999, which truncates to -2.
    EXPECT_EQ("text 1 -2 31249900-", target.calls.back());
    EXPECT_STREQ("31249900-", line.text);
}

TEST(ChartPainter, UnterminatedTextIsCutAtTheBufferEnd)
{
    Table table = ExampleTable();
    // Fills the whole buffer and leaves no terminator, so copying up to a zero byte would run on
    // into whatever follows.
    std::memset(table.entries[0].m_szCaption, 'x', sizeof table.entries[0].m_szCaption);
    const std::vector<std::string> calls = Paint(table, 1);
    // Call 4 is the first caption, after the white brush, the background, the green brush and the
    // bar.
    EXPECT_EQ("text 41 360 " + std::string(99, 'x'), calls[4]);  // w = 630
}
