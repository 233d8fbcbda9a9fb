// Fixed-point text of a number.
#include "report/NumberText.h"

#include <cmath>

#include "engine/ShortestNumber.h"

// Handles non-finite values first, then lets the sign of decimals choose between the two number
// helpers.
std::string FixedText(double value, int decimals, const char* missing)
{
    if (!std::isfinite(value))
        return missing;
    return decimals < 0 ? ShortestText(value) : FixedOrShortestText(value, decimals);
}
