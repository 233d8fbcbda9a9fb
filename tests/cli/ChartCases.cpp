// The chart cases and the reading of SVG rectangles.
#include "tests/cli/ChartCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace {

// Each rate is worked out from its index, not from the one before, so rounding errors do not add
// up. A count of 0 gives an empty list.
std::vector<float> Rising(int count, float first, float step)
{
    std::vector<float> rates;
    for (int i = 0; i < count; ++i)
        rates.push_back(first + step * static_cast<float>(i));
    return rates;
}

// A rate whose bar is one pixel high under a largest rate of 1000 on a client area 400
// pixels high (345 pixels for the largest): 345 × 4.35 / 1000 = 1.5.
const float kOnePixelHigh = 4.35f;

double Number(const std::string& element, const char* name)
{
    // The leading space makes the name match as a whole: without it, "width" would also be found
    // inside "stroke-width".
    const std::regex pattern(std::string(" ") + name + "=\"(-?[0-9.]+)\"");
    std::smatch match;
    if (!std::regex_search(element, match, pattern)) {
        ADD_FAILURE() << "no " << name << " in " << element;
        return 0;
    }
    return std::atof(match[1].str().c_str());
}

// A missing attribute gives an empty text and no failure, unlike Number, because a rectangle
// without a stroke is a normal case.
std::string Text(const std::string& element, const char* name)
{
    const std::regex pattern(std::string(" ") + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(element, match, pattern) ? match[1].str() : "";
}

// A text that is not "#" and six more characters gives a value above 24 bits, which equals neither
// black nor white.
uint32_t Colour(const std::string& text)
{
    return text.size() == 7 && text[0] == '#'
               ? static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16))
               : 0xffffffffu;
}

// Rounds to the nearest whole pixel, so a sum such as 167.9999 still gives 168.
int64_t Whole(double value)
{
    return static_cast<int64_t>(std::llround(value));
}

}  // namespace

const std::vector<ChartCase>& ChartCases()
{
    // Slots are (width - 10) / count wide. (200 - 10) / 30 gives 6, with the left edge at 10 and
    // the right at 4; (202 - 10) / 12 gives 16, with edges at 11 and 12.
    static const std::vector<ChartCase> cases = {
        {"three bars", 640, 400, {120.5f, 80.25f, 40.0f}},
        {"no height and one pixel high", 640, 400, {0.0f, kOnePixelHigh, 1000.0f}},
        {"slots of 6 pixels: corners reversed", 200, 300, Rising(30, 10.0f, 10.0f)},
        {"slots of 16 pixels: bars one pixel wide", 202, 300, Rising(12, 50.0f, 50.0f)},
        {"one pixel wide and one high", 202, 400, {kOnePixelHigh, 1000.0f}},
        {"no positive rate", 300, 200, {0.0f, 0.0f}},
        {"a negative rate", 400, 300, {-100.0f, 100.0f}},
        {"one bar", 200, 200, {5000.0f}},
        {"a hundred bars", 1000, 700, Rising(100, 1.0f, 37.5f)},
    };
    return cases;
}

std::vector<CResultEntry> EntriesOf(const ChartCase& chart)
{
    std::vector<CResultEntry> entries(chart.rates.size());
    // Captions count from 1, and rates are printed with six decimals: 120.5 becomes
    // "120.500000MB/s".
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].m_fRate = chart.rates[i];
        std::snprintf(entries[i].m_szCaption, sizeof entries[i].m_szCaption, "%u. mérés",
                      static_cast<unsigned>(i + 1));
        std::snprintf(entries[i].m_szRate, sizeof entries[i].m_szRate, "%fMB/s",
                      static_cast<double>(chart.rates[i]));
    }
    return entries;
}

bool PixelBox::operator==(const PixelBox& other) const
{
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom && outlined == other.outlined && fill == other.fill;
}

std::vector<PixelBox> ReadDrawnRectangles(const std::string& svg)
{
    std::vector<PixelBox> boxes;
    // Finds self-closing elements in document order, so the boxes come out in the order in which
    // they are drawn.
    const std::regex rect("<rect[^>]*/>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        const std::string element = it->str();
        const double x = Number(element, "x");
        const double y = Number(element, "y");
        const double width = Number(element, "width");
        const double height = Number(element, "height");
        const uint32_t fill = Colour(Text(element, "fill"));
        if (Text(element, "stroke") == "#000000") {
            // The outline's centre runs half a pixel inside the box.
            EXPECT_EQ(Text(element, "stroke-width"), "1") << element;
            // A box from 31 to 168 is written as x 31.5 and width 136: 31.5 - 0.5 = 31 and 31.5 +
            // 136 + 0.5 = 168.
            boxes.push_back({Whole(x - 0.5), Whole(y - 0.5), Whole(x + width + 0.5),
                             Whole(y + height + 0.5), true, fill});
        } else if (fill == 0) {
            // A black rectangle without an outline covers its pixels exactly, so its edges need no
            // half pixel.
            boxes.push_back({Whole(x), Whole(y), Whole(x + width), Whole(y + height), false, 0});
        } else {
            // White rectangles are passed over; another colour fails the test, and neither yields
            // a box.
            EXPECT_EQ(fill, 0xffffffu) << "neither drawn nor a text's background: " << element;
        }
    }
    return boxes;
}

std::string Describe(const PixelBox& box)
{
    char text[160];
    // The casts match %lld on platforms where int64_t is long and not long long.
    std::snprintf(text, sizeof text, "%s (%lld, %lld)-(%lld, %lld) fill %06x",
                  box.outlined ? "box" : "line", static_cast<long long>(box.left),
                  static_cast<long long>(box.top), static_cast<long long>(box.right),
                  static_cast<long long>(box.bottom), static_cast<unsigned>(box.fill));
    return text;
}
