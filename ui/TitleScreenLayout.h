// Geometry and texts of the title screen shown before the first test has completed: the
// font size and the five centred lines, scaled to the client area.
#pragma once

const int kTitleLineCount = 5;

// The five lines, top to bottom (Windows-1250 text).
extern const char* const kTitleLineTexts[kTitleLineCount];

struct TitleLine
{
    int y;              // top of the line; the line is centred on TitleScreenLayout::x
    const char* text;   // one of kTitleLineTexts
};

struct TitleScreenLayout
{
    int fontHeight;     // LOGFONT lfHeight: (int)(H * 0.9 * 0.2), a positive cell height
    int fontWidth;      // LOGFONT lfWidth: (int)(W * 0.7 * 0.07692307692307693), average width
    int x;              // W / 2: the horizontal centre of every line (TA_CENTER)
    TitleLine lines[kTitleLineCount];  // y = (k * H) / 10 for k = 0, 2, 4, 6, 8
};

// The title screen for a client area of cx by cy pixels. All values truncate toward zero;
// sizes so large that k * H passes the 32-bit range still give the exact quotient.
TitleScreenLayout ComputeTitleScreenLayout(int cx, int cy);
