// Axis steps and decades from clamped figures and whole exponents, so every loop over them has
// a count known before it starts.
#include "chart/AxisSteps.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"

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

LinearAxis LinearAxisTo(double highest, int mostTicks)
{
    const int most = std::min(kMostAxisTicks, std::max(2, mostTicks));
    if (!(highest > 0))
        return {1, 1, 1};
    const double figure = Clamped(highest, 1);
    LinearAxis axis;
    axis.step = NiceStep(figure / (most - 1));
    axis.steps = StepsToReach(figure, axis.step);
    // Rounding at the 1e-9 margins may ask for one step more than fits: take the next step.
    for (int tries = 0; axis.steps + 1 > most && tries < 3; ++tries) {
        axis.step = NiceStep(axis.step * 1.01);
        axis.steps = StepsToReach(figure, axis.step);
    }
    axis.top = axis.steps * axis.step;
    return axis;
}

int TicksFitting(double pixels)
{
    if (!(pixels > 0))
        return 2;
    const double fitting = std::floor(std::min(pixels, 1e6) / kLeastTickSpacing) + 1;
    return static_cast<int>(std::min<double>(kMostAxisTicks, std::max(2.0, fitting)));
}

LinearAxis LinearAxisAcross(double highest, double pixels, double characterWidth)
{
    LinearAxis axis = LinearAxisTo(highest, 2);
    for (int most = kMostAxisTicks; most > 2; --most) {
        const LinearAxis tried = LinearAxisTo(highest, most);
        size_t widest = 0;
        for (int i = 0; i <= tried.steps; ++i)
            widest = std::max(widest, AxisTickText(tried.Tick(i), tried.step).size());
        if (pixels / tried.steps >= characterWidth * static_cast<double>(widest + 2))
            return tried;
    }
    return axis;
}
