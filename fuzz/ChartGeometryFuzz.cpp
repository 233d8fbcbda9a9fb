// Fuzz target: the bar chart over any table and client size, and the title screen over any
// client size. Input: width, height, count, then per entry a rate and its two texts.
#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart/ChartLayout.h"
#include "chart/ChartPainter.h"
#include "cli/CommandLine.h"
#include "cli/chart/SvgChartTarget.h"
#include "fuzz/FuzzInput.h"
#include "ui/TitleScreenLayout.h"

namespace {

// Client sizes from -100000 to 100000 (a window's client size comes from the 16-bit halves
// of WM_SIZE), with the edges that matter to the chart's formulas picked often. Screen-like
// sizes come up more often than huge ones: a tall chart of a huge maximum has a label on
// every row, which makes for slow runs.
int ClientSize(FuzzInput& input)
{
    static const int kEdges[] = {0, 1, 9, 10, 11, 13, 14, 54, 55, 56, 60, 640, 30000, 65535,
                                 100000, -1, -10, -100000};
    const uint8_t pick = input.Byte();
    if (pick < sizeof kEdges / sizeof kEdges[0])
        return kEdges[pick];
    if (pick < 160)
        return static_cast<int>(input.InRange(-2000, 4000));
    return static_cast<int>(input.InRange(-100000, 100000));
}

// Rates: the axis steps' edges, the rate rule's extremes and anything else a float can hold.
float Rate(FuzzInput& input)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    static const float kRates[] = {
        0.0f, -0.0f, 1.0f, 10.0f, 100.0f, 100.5f, 200.0f, 700.0f, 700.5f, 900.0f, 1000.0f,
        1000.5f, 1250.0f, 120.5f, 80.25f, 40.0f, 100000.0f, 20000000.0f, 4294967295.0f,
        4294967296.0f, 1e30f, FLT_MAX, FLT_MIN, 1e-40f, -1.0f, -1e9f, -FLT_MAX, inf, -inf, nan,
        -nan};
    const uint8_t pick = input.Byte();
    if (pick < sizeof kRates / sizeof kRates[0])
        return kRates[pick];
    return input.Float();
}

// A text line of an entry: zero-terminated, or (as a table of garbage would hold it) not.
void EntryText(FuzzInput& input, char (&text)[100])
{
    const uint8_t head = input.Byte();
    if (head & 0x80)
    {
        std::memset(text, 'x', sizeof text);
        return;
    }
    const size_t length = head % sizeof text;
    input.Bytes(text, length);
    text[length] = '\0';
}

// Checks the painter's primitives against the chart's rules as they arrive.
class CheckingTarget : public ChartTarget
{
public:
    CheckingTarget(const ChartGeometry& geometry, const CResultEntry* entries)
        : m_geometry(geometry), m_entries(entries)
    {
    }

    void SelectWhiteBrush() override
    {
        FUZZ_CHECK(m_calls == 0);
        ++m_calls;
    }
    bool SelectGreenBrush() override
    {
        FUZZ_CHECK(m_calls == 2);
        ++m_calls;
        return true;
    }
    void DrawRectangle(int left, int top, int right, int bottom) override
    {
        if (m_calls == 1)
        {
            // The clearing rectangle over the whole client area.
            FUZZ_CHECK(left == 0 && top == 0);
            FUZZ_CHECK(right == m_geometry.width && bottom == m_geometry.height);
        }
        else
        {
            FUZZ_CHECK(m_calls >= 3 && (m_calls - 3) % 3 == 0);
            const int index = (m_calls - 3) / 3;
            FUZZ_CHECK(index < m_geometry.count);
            FUZZ_CHECK(bottom == m_geometry.baseline);
            // Without a positive maximum every bar is flat; otherwise a rate from 0 to the
            // maximum stands between the baseline and the top of the scale.
            const int64_t height = int64_t(bottom) - top;
            const float rate = m_entries[index].m_fRate;
            if (!(m_geometry.maximum > 0.0f))
                FUZZ_CHECK(height == 0);
            else if (std::isfinite(m_geometry.maximum) && rate >= 0.0f && m_geometry.scaleHeight >= 0)
                FUZZ_CHECK(height >= 0 && height <= m_geometry.scaleHeight);
            m_bar = ComputeChartBar(m_geometry, index, m_entries[index].m_fRate);
            FUZZ_CHECK(left == m_bar.left && right == m_bar.right && top == m_bar.top);
        }
        ++m_calls;
    }
    void WriteText(int x, int y, const char* text) override
    {
        FUZZ_CHECK(text != nullptr);
        FUZZ_CHECK(std::strlen(text) < 100);
        const int barCalls = 3 + 3 * m_geometry.count;
        if (m_calls < barCalls)
        {
            const int slot = (m_calls - 3) % 3;
            FUZZ_CHECK(slot == 1 || slot == 2);
            FUZZ_CHECK(x == m_bar.textX);
            FUZZ_CHECK(y == (slot == 1 ? m_bar.captionY : m_bar.rateY));
        }
        else
        {
            CheckLabel(x, y, text);
        }
        ++m_calls;
    }

    int Calls() const { return m_calls; }
    uint32_t Labels() const { return m_labels; }
    uint64_t LastLabelValue() const { return m_lastValue; }

private:
    // "%u-" at x = 1, values growing by whole steps, each label on a row of its own, the rows
    // moving one way only.
    void CheckLabel(int x, int y, const char* text)
    {
        FUZZ_CHECK(x == 1);
        // Digits without a leading zero (but "0" itself), then the hyphen.
        uint64_t value = 0;
        const char* p = text;
        for (; *p >= '0' && *p <= '9'; ++p)
            value = value * 10 + static_cast<unsigned>(*p - '0');
        FUZZ_CHECK(p != text && p - text <= 10 && (text[0] != '0' || p == text + 1));
        FUZZ_CHECK(p[0] == '-' && p[1] == '\0');
        FUZZ_CHECK(value <= 0xFFFFFFFFu);
        FUZZ_CHECK(value % m_geometry.step == 0);
        FUZZ_CHECK(static_cast<double>(value) < static_cast<double>(m_geometry.labelLimit));
        if (m_labels > 0)
        {
            FUZZ_CHECK(value > m_lastValue);
            FUZZ_CHECK(y != m_lastY);
            if (m_labels > 1)
                FUZZ_CHECK((y < m_lastY) == m_rising);
            m_rising = y < m_lastY;
        }
        m_lastValue = value;
        m_lastY = y;
        ++m_labels;
    }

    ChartGeometry m_geometry;
    const CResultEntry* m_entries;
    ChartBar m_bar = {};
    int m_calls = 0;
    uint32_t m_labels = 0;
    uint64_t m_lastValue = 0;
    int m_lastY = 0;
    bool m_rising = false;
};

void CheckChart(int cx, int cy, const CResultEntry* entries, int count)
{
    const ChartGeometry geometry = ComputeChartGeometry(cx, cy, entries, count);
    FUZZ_CHECK(geometry.count >= 0 && geometry.count <= kResultCapacity);
    FUZZ_CHECK(geometry.maximum >= 0.0f);  // never NaN, never below 0
    FUZZ_CHECK(geometry.step >= 10 && geometry.step <= 100 && geometry.step % 10 == 0);

    char line[100];
    std::strcpy(line, "unchanged");
    CheckingTarget target(geometry, entries);
    PaintChart(target, cx, cy, entries, count, line);

    if (geometry.count == 0)
    {
        FUZZ_CHECK(target.Calls() == 0);
        FUZZ_CHECK(std::strcmp(line, "unchanged") == 0);
        return;
    }
    // Every bar, then at least the label for 0 or a later one on its row.
    FUZZ_CHECK(target.Labels() >= 1);
    FUZZ_CHECK(target.Calls() == 3 + 3 * geometry.count + static_cast<int>(target.Labels()));
    const uint32_t all = ChartLabelCount(geometry);
    FUZZ_CHECK(target.Labels() <= all);
    // The last label of the rule is always drawn: nothing comes after it on its row.
    FUZZ_CHECK(target.LastLabelValue() == (all - 1) * geometry.step);
    char last[100];
    std::snprintf(last, sizeof last, "%u-", static_cast<unsigned>(target.LastLabelValue()));
    FUZZ_CHECK(std::strcmp(line, last) == 0);
    // Labels on rows of their own: never more than the rows that the scale spans.
    const int64_t rows = std::llabs(static_cast<long long>(geometry.scaleHeight));
    FUZZ_CHECK(target.Labels() <= 2 * rows + 2);
}

// The console runner's SVG of the same chart, at the sizes --chart-size allows: a whole
// document, whatever the entries' texts hold (they arrive escaped, never as markup). 'held'
// entries are there.
void CheckSvgChart(int cx, int cy, const CResultEntry* entries, int held)
{
    if (cx < kChartSideMin || cx > kChartSideMax || cy < kChartSideMin || cy > kChartSideMax ||
        entries == nullptr)
        return;
    const std::string svg = BarChartSvg(std::vector<CResultEntry>(entries, entries + held), cx, cy);
    FUZZ_CHECK(svg.compare(0, 5, "<?xml") == 0);
    FUZZ_CHECK(svg.size() >= 7 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0);
    FUZZ_CHECK(std::count(svg.begin(), svg.end(), '<') == std::count(svg.begin(), svg.end(), '>'));
}

void CheckTitleScreen(int cx, int cy)
{
    const TitleScreenLayout layout = ComputeTitleScreenLayout(cx, cy);
    FUZZ_CHECK(layout.x == cx / 2);
    if (cy >= 0)
        FUZZ_CHECK(layout.fontHeight >= 0 && layout.fontHeight <= cy);
    if (cx >= 0)
        FUZZ_CHECK(layout.fontWidth >= 0 && layout.fontWidth <= cx);
    for (int k = 0; k < kTitleLineCount; ++k)
    {
        FUZZ_CHECK(layout.lines[k].text == kTitleLineTexts[k]);
        FUZZ_CHECK(layout.lines[k].y == static_cast<int>(int64_t(2 * k) * cy / 10));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int cx = ClientSize(input);
    const int cy = ClientSize(input);
    // -2 .. 253: below 0 and above the table's 100 entries as well.
    const int count = static_cast<int>(input.Byte()) - 2;
    const bool noTable = input.Byte() == 0xFF;

    // Exactly as many entries as the count asks for (up to the table's size), so that a
    // read past the last one is caught.
    const int held = count < 0 ? 0 : (count > kResultCapacity ? kResultCapacity : count);
    std::unique_ptr<CResultEntry[]> entries(new CResultEntry[held > 0 ? held : 1]);
    for (int i = 0; i < held; ++i)
    {
        entries[i].m_fRate = Rate(input);
        EntryText(input, entries[i].m_szCaption);
        EntryText(input, entries[i].m_szRate);
    }

    CheckChart(cx, cy, noTable ? nullptr : entries.get(), count);
    CheckSvgChart(cx, cy, noTable ? nullptr : entries.get(), held);
    CheckTitleScreen(cx, cy);
    // The title screen over the full 32-bit range as well: its arithmetic is widened.
    CheckTitleScreen(input.Int32(), input.Int32());
    return 0;
}
