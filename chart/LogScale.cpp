// One logarithmic mapping for every chart. Each axis takes its logarithms in its own base, in
// which the powers it ticks have exact logarithms.
#include "chart/LogScale.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisSteps.h"

namespace {

double Log(LogBase base, double value)
{
    return base == LogBase::Two ? std::log2(value) : std::log10(value);
}

// The whole powers a double holds: a range out to its ends still lists a few thousand at most.
double LowestExponent(LogBase base)
{
    return base == LogBase::Two ? -1074 : -323;
}

double HighestExponent(LogBase base)
{
    return base == LogBase::Two ? 1023 : 308;
}

// Whether low .. high spreads over the pixels: ends positive, finite and apart. Equal ends are
// told by their values, as their logarithms may differ in the last bits where a logarithm is
// kept in more precision than a double.
bool Spreads(double low, double high, double span)
{
    return low > 0 && high > 0 && std::isfinite(low) && std::isfinite(high) && low != high &&
           std::isfinite(span) && span != 0;
}

}  // namespace

double LogScale::Pixel(double value) const
{
    const double span = Log(base, high) - Log(base, low);
    if (!Spreads(low, high, span))
        return (pixelLow + pixelHigh) / 2;
    return pixelLow + (Log(base, value) - Log(base, low)) / span * (pixelHigh - pixelLow);
}

double LogScale::PixelsPerPower() const
{
    const double span = Log(base, high) - Log(base, low);
    if (!Spreads(low, high, span))
        return 0;
    return (pixelHigh - pixelLow) / span;
}

std::vector<int> LogScale::WholePowers() const
{
    std::vector<int> exponents;
    const double first = std::ceil(Log(base, low) - 1e-9);
    const double last = std::floor(Log(base, high) + 1e-9);
    if (!(std::isfinite(first) && std::isfinite(last)))
        return exponents;
    const int from = static_cast<int>(std::max(first, LowestExponent(base)));
    const int to = static_cast<int>(std::min(last, HighestExponent(base)));
    for (int exponent = from; exponent <= to; ++exponent)
        exponents.push_back(exponent);
    return exponents;
}

double PowerOf(LogBase base, int exponent)
{
    return base == LogBase::Two ? std::exp2(exponent) : PowerOfTen(exponent);
}

std::vector<DecadeTick> DecadeTicks(const Decades& decades, bool labelTwoAndFive)
{
    std::vector<DecadeTick> ticks;
    for (int exponent = decades.first; exponent <= decades.last; ++exponent)
        for (double factor : {1.0, 2.0, 5.0}) {
            if (exponent == decades.last && factor > 1)
                break;
            ticks.push_back({PowerOfTen(exponent) * factor, factor == 1.0 || labelTwoAndFive});
        }
    return ticks;
}
