// Numbers as chart labels and coordinates write them.
#pragma once

#include <string>

// At most two decimals, no trailing zeros ("12.5", "300", "-0.25"); 0 for NaN and infinities.
std::string AxisNumberText(double value);
