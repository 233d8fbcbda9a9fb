// Axis steps and decades from clamped figures and whole exponents, so every loop over them has
// a count known before it starts.
#include "chart/AxisSteps.h"

#include <algorithm>
#include <cmath>

namespace {

const int kLowestExponent = -300;
const int kHighestExponent = 300;

// NaN to 'otherwise'; the rest within kAxisSmallest .. kAxisLargest.
double Clamped(double value, double otherwise)
{
    if (std::isnan(value))
        return otherwise;
    return std::min(kAxisLargest, std::max(kAxisSmallest, value));
}

// floor or ceil of log10 of a clamped value, as a whole exponent within the axes' range.
int Exponent(double value, bool up)
{
    const double exact = std::log10(Clamped(value, 1));
    const double whole = up ? std::ceil(exact) : std::floor(exact);
    return static_cast<int>(std::min<double>(kHighestExponent, std::max<double>(kLowestExponent, whole)));
}

}  // namespace

double PowerOfTen(int exponent)
{
    return std::pow(10.0, exponent);
}

double NiceStep(double rough)
{
    if (!(rough > 0))
        return 1;
    const double value = Clamped(rough, 1);
    const double power = PowerOfTen(Exponent(value, false));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= value * (1 - 1e-9))
            return factor * power;
    return 10 * power;
}

int StepsToReach(double top, double step)
{
    if (!(step > 0) || !(top > 0))
        return 1;
    const double steps = std::ceil(std::min(top, kAxisLargest) / step - 1e-9);
    if (!(steps >= 1))
        return 1;
    return steps >= kMostAxisSteps ? kMostAxisSteps : static_cast<int>(steps);
}

Decades DecadesAround(double low, double high)
{
    Decades decades;
    decades.first = Exponent(low, false);
    decades.last = std::max(Exponent(high, true), decades.first);
    if (decades.last == decades.first) {
        if (decades.last < kHighestExponent)
            ++decades.last;
        else
            --decades.first;
    }
    return decades;
}
