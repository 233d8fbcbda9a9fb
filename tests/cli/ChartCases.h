// One table of bar charts (result tables and client sizes) for the tests that hold the SVG
// chart against the window's painter, and the rectangles read back from an SVG document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/program/ResultTable.h"

struct ChartCase
{
    const char* name;
    int width;
    int height;
    std::vector<float> rates;  // one entry each, with a caption and a rate text of its own
};

// Tables and sizes that give every kind of rectangle the painter draws: ordinary bars, bars
// of no height and of one pixel, slots so narrow that a bar's corners come reversed, bars one
// pixel wide, a single one-pixel bar, no positive rate at all, a negative rate whose bar
// hangs below the baseline and out of the client area, and a hundred bars.
const std::vector<ChartCase>& ChartCases();

std::vector<CResultEntry> EntriesOf(const ChartCase& chart);

// A rectangle of pixels, from (left, top) to just before (right, bottom), as drawn.
struct PixelBox
{
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
    bool outlined;     // a one-pixel black outline around 'fill'; else all black (a line)
    uint32_t fill;     // 0xRRGGBB inside the outline

    bool operator==(const PixelBox& other) const;
};

// The rectangles of an SVG document that the chart's painter drew: outlined ones and lines,
// in document order (the white boxes behind texts are left out). Fails the calling test on a
// rectangle it cannot read.
std::vector<PixelBox> ReadDrawnRectangles(const std::string& svg);

std::string Describe(const PixelBox& box);
