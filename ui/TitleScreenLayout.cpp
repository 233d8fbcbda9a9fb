// Geometry and texts of the title screen.
#include "ui/TitleScreenLayout.h"

#include <cstdint>

#include "engine/program/Int32Math.h"

const char* const kTitleLineTexts[kTitleLineCount] = {
    "Memória",
    "Demonstrációs",
    "Program",
    "by",
    "Tarvolen Team",
};

TitleScreenLayout ComputeTitleScreenLayout(int cx, int cy)
{
    TitleScreenLayout layout;
    // Each product is rounded to double before the next, as the font sizes are defined:
    // the line spacing is a fifth of H and a cell 90% of it; 13 average characters (the
    // longest line) span 70% of W.
    const double height = RoundToDouble(static_cast<double>(cy) * 0.9);
    layout.fontHeight = TruncateToInt32(RoundToDouble(height * 0.2));
    const double width = RoundToDouble(static_cast<double>(cx) * 0.7);
    layout.fontWidth = TruncateToInt32(RoundToDouble(width * 0.07692307692307693));
    layout.x = cx / 2;
    for (int line = 0; line < kTitleLineCount; ++line)
    {
        // |k*H / 10| never exceeds |H|, so only the product needs the wider type.
        const int64_t product = static_cast<int64_t>(2 * line) * cy;
        layout.lines[line].y = static_cast<int>(product / 10);
        layout.lines[line].text = kTitleLineTexts[line];
    }
    return layout;
}
