// The shapes and texts every chart but the window's bar chart is drawn with. The charts here
// lay themselves out and draw through this; the console runner supplies one that writes SVG,
// tests may supply one that records.
#pragma once

#include <string>
#include <vector>

#include "chart/ChartPoint.h"

// How a shape is painted: colours as SVG writes them ("#1f5fbf", "none").
struct ChartPaint
{
    std::string fill = "none";
    std::string stroke = "none";
    double strokeWidth = 1;
    std::string dash;  // the lengths of dashes and gaps, "4 3"; "" for a solid line
};

class ChartCanvas
{
public:
    virtual ~ChartCanvas() {}

    // Each shape takes an optional id (an XML name made of letters, digits and '-'), so that
    // tests can find it again in what is drawn.
    virtual void Rect(double x, double y, double width, double height, const ChartPaint& paint,
                      const std::string& id = "") = 0;
    virtual void Line(ChartPoint from, ChartPoint to, const ChartPaint& paint, const std::string& id = "") = 0;
    virtual void Polyline(const std::vector<ChartPoint>& points, const ChartPaint& paint,
                          const std::string& id = "") = 0;
    virtual void Circle(ChartPoint centre, double radius, const ChartPaint& paint) = 0;

    enum class Anchor { Start, Middle, End };
    // UTF-8 text whose baseline starts, centres or ends at 'at'; 'rotated' turns it a quarter
    // to the left around that point (for an upright axis title).
    virtual void Text(ChartPoint at, const std::string& utf8, double size, Anchor anchor,
                      const std::string& colour, bool rotated = false) = 0;
};

// A one-pixel line of 'colour'.
inline ChartPaint Stroked(const std::string& colour)
{
    ChartPaint paint;
    paint.stroke = colour;
    return paint;
}

// Every chart's first shape: the whole canvas white.
inline void WhitePage(ChartCanvas& canvas, double width, double height)
{
    ChartPaint white;
    white.fill = "#ffffff";
    canvas.Rect(0, 0, width, height, white);
}
