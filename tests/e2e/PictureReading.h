// Reading the program's pictures back from screen captures: runs of black pixels, bar tops,
// dark (text) pixels in an area. Pure functions over a ScreenPicture.
#pragma once

#include <windows.h>

#include <vector>

#include "ScreenPicture.h"

// Columns first..last (inclusive) of one run of pixels in a row.
struct PixelRun
{
    int first;
    int last;
    int Length() const { return last - first + 1; }
};

// The runs of black pixels in row y that are at least minLength long, left to right.
std::vector<PixelRun> BlackRunsInRow(const ScreenPicture& picture, int y, int minLength);

// Counts the pixels of the area (client coordinates, right and bottom exclusive) that the
// test accepts.
int CountPixels(const ScreenPicture& picture, const RECT& area, bool (*test)(COLORREF));

// From the row just above the baseline upward along column x: the topmost row of the
// unbroken black-or-green figure standing there; -1 if there is none.
int FigureTopAt(const ScreenPicture& picture, int x, int lowestRow);

// The leftmost and rightmost columns with a dark pixel inside the area; {-1, -1} if none.
PixelRun DarkColumns(const ScreenPicture& picture, const RECT& area);
