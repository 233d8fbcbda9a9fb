// The drawing primitives the bar chart is made of.
#pragma once

// The chart painter issues its primitives through this interface. The view supplies one
// over a client-area device context, the console runner one that writes SVG; tests supply
// one that records the calls.
class ChartTarget
{
public:
    virtual ~ChartTarget() {}
    // Selects the stock white brush for the next rectangles.
    virtual void SelectWhiteBrush() = 0;
    // Creates a solid RGB(0, 255, 0) brush and selects it; false if it could not be made
    // (the previous brush then stays selected).
    virtual bool SelectGreenBrush() = 0;
    // Rectangle with the selected brush and the default one-pixel black pen; right and
    // bottom lie just outside the figure, and either pair may come in either order.
    virtual void DrawRectangle(int left, int top, int right, int bottom) = 0;
    // The whole zero-terminated Windows-1250 text with its top-left corner at (x, y).
    virtual void WriteText(int x, int y, const char* text) = 0;
};
