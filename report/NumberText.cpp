// Fixed-point text of a number.
#include "report/NumberText.h"

#include <cmath>
#include <cstdio>

// Tests for NaN and infinity before formatting, because printf would spell them out as words.
std::string FixedText(double value, int decimals, const char* missing)
{
    if (!std::isfinite(value))
        return missing;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
