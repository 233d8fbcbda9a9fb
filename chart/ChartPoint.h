// A point of a chart, in pixels from the canvas's top-left corner.
#pragma once

struct ChartPoint
{
    double x;
    double y;
};
