// Short decimal text of a number.
#include "chart/AxisNumber.h"

#include <cmath>
#include <cstdio>

#include "engine/ShortestNumber.h"

std::string AxisNumberText(double value)
{
    if (!std::isfinite(value))
        value = 0;
    if (std::fabs(value) >= 1e15)
        return ShortestText(value);  // "%.2f" would write dozens of digits no double holds
    char text[48];  // below 1e15: a sign, 15 digits, a point and two decimals
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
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

std::string AxisTickText(double value, double step)
{
    if (!std::isfinite(value) || value == 0)
        return "0";
    char text[48];
    if (std::fabs(value) >= 1e15) {
        std::snprintf(text, sizeof text, "%.3g", value);
        return text;
    }
    int decimals = 0;
    if (step < 1 && step > 0)
        decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    if (decimals > 6)
        std::snprintf(text, sizeof text, "%.3g", value);  // multiples of a tiny 1-2-5 step
    else
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    const std::string out = text;
    return out == "-0" ? "0" : out;
}
