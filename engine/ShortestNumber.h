// Numbers as text that is never cut: the shortest decimal that reads back to the same double,
// and fixed decimals that give way to it where they would run long.
#pragma once

#include <string>

// Plain digits from 1e-5 to below 1e15 ("0.1", "1000000"), an exponent beyond ("1e+59",
// "5e-324"); "nan", "inf" or "-inf" for those (callers write what
// is missing their own way before they get here).
std::string ShortestText(double value);

// 'decimals' fixed decimals ("%.*f") below 1e15 and up to 20 decimals; beyond, where a double
// holds no fraction worth writing or the digits would run into the hundreds, ShortestText;
// ShortestText too for a number other than 0 that the decimals would round to 0.
std::string FixedOrShortestText(double value, int decimals);
