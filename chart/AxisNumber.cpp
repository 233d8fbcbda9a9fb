// Short decimal text of a number.
#include "chart/AxisNumber.h"

#include <cmath>

#include "engine/ShortestNumber.h"

std::string AxisNumberText(double value)
{
    if (!std::isfinite(value))
        value = 0;
    std::string out = FixedOrShortestText(value, 2);
    if (out.find('.') == std::string::npos || out.find('e') != std::string::npos)
        return out;  // the shortest form of a huge number: nothing to trim
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string LogAxisText(double value)
{
    return std::fabs(value) >= 0.01 || value == 0 ? AxisNumberText(value) : ShortestText(value);
}
