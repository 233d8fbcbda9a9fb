// The spread warning's rule and sentence.
#include "engine/checks/SpreadWarning.h"

#include <cmath>

#include "engine/checks/CheckText.h"

// Stays silent at exactly the limit and for an infinite cv. A cv of 0.073 over 10 runs reads
// "varies by 7.3% over its 10 runs".
std::string SpreadWarning(const std::string& figure, double cv, int runs)
{
    if (runs < 2 || !std::isfinite(cv) || cv <= kSpreadLimit)
        return "";
    return figure + " varies by " + PercentText(cv) + " over its " + std::to_string(runs) +
           " runs (coefficient of variation, above " + PercentText(kSpreadLimit) +
           "): other work on a shared host or frequency scaling are the likely causes";
}
