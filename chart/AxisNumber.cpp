// Short decimal text of a number.
#include "chart/AxisNumber.h"

#include <cmath>
#include <cstdio>

std::string AxisNumberText(double value)
{
    if (!std::isfinite(value))
        value = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // The decimal point stops the cut, so "100.00" keeps its own zeros.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    // -0.001 prints as "-0.00" and is cut to "-0".
    return out == "-0" ? "0" : out;
}
