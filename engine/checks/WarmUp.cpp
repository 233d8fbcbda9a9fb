// The warm-up loop and its verdict.
#include "engine/checks/WarmUp.h"

#include <algorithm>
#include <cmath>

#include "engine/checks/CheckText.h"

// Repeats a measurement until two successive rates agree or a bound stops it, then puts an
// unsettled outcome into words. WarmUp hands RatesAgree each new rate with the one before it, and
// WarmUpWarning reads the record WarmUp returns, so both need the same bounds for the text to be
// right.
bool RatesAgree(double first, double second, double agreement)
{
    if (!(std::isfinite(first) && std::isfinite(second) && first > 0 && second > 0))
        return false;
    return std::fabs(first - second) <= agreement * std::max(first, second);
}

WarmUpResult WarmUp(const std::function<double()>& measure,
                    const std::function<uint64_t()>& readNs, const WarmUpBounds& bounds)
{
    WarmUpResult result;
    const uint64_t start = readNs();
    uint64_t before = start;
    for (;;) {
        const double rate = measure();
        const uint64_t after = readNs();
        ++result.measurements;
        // lastRate still holds the previous rate here, so the comparison has to come before the
        // assignment below; the count keeps its initial 0 from being compared.
        result.settled = result.measurements >= 2 && RatesAgree(result.lastRate, rate, bounds.agreement);
        result.lastRate = rate;
        result.elapsedNs = after - start;
        if (result.settled || result.measurements >= bounds.maxMeasurements)
            break;
        const uint64_t last = after - before;
        // The first test keeps the unsigned subtraction from wrapping. With maxNs 2000 and 1500
        // elapsed, a last measurement of 600 stops the loop, as only 500 remain.
        if (result.elapsedNs >= bounds.maxNs || last > bounds.maxNs - result.elapsedNs)
            break;
        before = after;
    }
    return result;
}

std::string WarmUpWarning(const WarmUpResult& result, const WarmUpBounds& bounds)
{
    if (result.settled)
        return "";
    if (result.measurements < 2)
        return "the warm-up did not settle: its one measurement took " +
               DurationText(static_cast<double>(result.elapsedNs)) +
               ", leaving no time for a second within " +
               DurationText(static_cast<double>(bounds.maxNs)) +
               ", so the processor's frequency may still have been changing";
    return "the warm-up did not settle: no two successive of its " +
           std::to_string(result.measurements) + " measurements in " +
           DurationText(static_cast<double>(result.elapsedNs)) + " agreed within " +
           PercentText(bounds.agreement) +
           ", so the processor's frequency may still have been changing";
}
