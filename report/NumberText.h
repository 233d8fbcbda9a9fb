// Numbers as fixed-point text, the same in every report format.
#pragma once

#include <string>

// A number with the given count of decimals ("%.*f"), from 1e15 on its shortest exact form
// ("1e+59"), never cut; 'missing' for NaN and infinities.
std::string FixedText(double value, int decimals, const char* missing);
