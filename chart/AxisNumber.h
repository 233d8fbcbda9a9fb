// Numbers as chart labels and coordinates write them.
#pragma once

#include <string>

// At most two decimals, no trailing zeros ("12.5", "300", "-0.25"); from 1e15 on the
// shortest exact form ("1e+20"); 0 for NaN and infinities.
std::string AxisNumberText(double value);

// A logarithmic axis's label: as AxisNumberText down to 0.01, below it the shortest exact form
// ("0.001", "1e-05") rather than a "0" that no logarithmic axis holds.
std::string LogAxisText(double value);

// A linear axis's tick label for a multiple of 'step': whole numbers for steps of 1 and more,
// else the decimals the step needs ("0.35" for steps of 0.05); from 1e15 on, or for steps
// below a millionth, the short form ("1e+20", "5e-09").
std::string AxisTickText(double value, double step);
