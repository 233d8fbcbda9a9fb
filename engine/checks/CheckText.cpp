// Numbers as the self-checks' warnings write them.
#include "engine/checks/CheckText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ShortestNumber.h"

namespace {

std::string Printed(double value, int decimals)
{
    return FixedOrShortestText(value, decimals);
}

int Magnitude(double value)
{
    return static_cast<int>(std::floor(std::log10(std::fabs(value))));
}

// 'value' (finite, not 0) rounded to 'digits' significant digits, halves away from 0. Where a
// scale of 10^n would overflow (subnormals, double's largest numbers) it is printed in exponent
// form and read back instead.
double RoundSignificant(double value, int digits)
{
    const double scale = std::pow(10.0, digits - 1 - Magnitude(value));
    const double scaled = std::round(value * scale) / scale;
    if (std::isfinite(scale) && scale > 0 && std::isfinite(scaled))
        return scaled;
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits < 1 ? 0 : digits - 1, value);
    const double rounded = std::strtod(text, nullptr);
    return std::isfinite(rounded) ? rounded : value;  // double's largest rounds up beyond it
}

}  // namespace

std::string SignificantText(double value, int digits)
{
    if (!std::isfinite(value))
        return "?";
    if (value == 0)
        return "0";
    // The decimals follow the rounded value: 9999.7 rounds to 10000, which needs none.
    const double rounded = RoundSignificant(value, digits);
    const int decimals = digits - 1 - Magnitude(rounded);
    return Printed(rounded, decimals > 0 ? decimals : 0);
}

std::string WholeText(double value)
{
    return std::isfinite(value) ? Printed(value, 0) : "?";
}

std::string DurationText(double ns)
{
    if (!std::isfinite(ns))
        return "?";
    if (std::fabs(std::round(ns)) < 1000)
        return WholeText(ns) + " ns";
    struct Unit
    {
        double ns;
        const char* name;
    };
    static const Unit units[] = {{1e3, " us"}, {1e6, " ms"}, {1e9, " s"}};
    // The first unit in which the rounded figure stays under 1000 (999.96 us is "1.000 ms");
    // a figure that only rounding lifted out of the unit below (999.6 ns) is written "1.000".
    for (const Unit& unit : units) {
        const double rounded = RoundSignificant(ns / unit.ns, 4);
        if (std::fabs(rounded) < 1000 || unit.ns == 1e9) {
            const double shown = std::fabs(rounded) < 1 ? 1 : std::fabs(rounded);
            const int decimals = 3 - Magnitude(shown);
            return Printed(rounded, decimals > 0 ? decimals : 0) + unit.name;
        }
    }
    return "?";
}

std::string PercentText(double fraction)
{
    std::string text = SignificantText(fraction * 100, 3);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text + "%";
}

std::string KbText(uint64_t kb)
{
    return std::to_string(kb) + " KB";
}
