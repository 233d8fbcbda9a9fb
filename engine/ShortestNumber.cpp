// std::to_chars without a precision gives the shortest text that reads back exactly.
#include "engine/ShortestNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

const double kFixedBelow = 1e15;
const int kMostDecimals = 20;

}  // namespace

std::string ShortestText(double value)
{
    // Plain digits where they stay short ("1000000", not "1e+06"), an exponent elsewhere.
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < kFixedBelow);
    char text[64];  // plain: at most 15 digits, a point and 22 decimals; else at most 24
    const std::to_chars_result written =
        plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
              : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return std::string(text, written.ptr);
}

std::string FixedOrShortestText(double value, int decimals)
{
    if (!std::isfinite(value) || std::fabs(value) >= kFixedBelow || decimals > kMostDecimals)
        return ShortestText(value);
    // A figure that the decimals would round to nothing is no 0: "1e-06", not "0.000".
    if (value != 0 && std::fabs(value) < 0.5 * std::pow(10.0, -(decimals < 0 ? 0 : decimals)))
        return ShortestText(value);
    // Below 1e15: at most a sign, 15 digits, a point and 20 decimals.
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, value);
    return text;
}
