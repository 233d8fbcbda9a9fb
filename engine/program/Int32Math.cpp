// Saturating truncation to int32.
#include "engine/program/Int32Math.h"

#include <cmath>

int TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 0x7FFFFFFF;
    if (value <= -2147483648.0)
        return -0x7FFFFFFF - 1;
    return static_cast<int>(value);  // in range: the conversion truncates toward zero
}
