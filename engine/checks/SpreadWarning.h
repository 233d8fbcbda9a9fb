// The warning for a figure whose runs disagree: a spread (coefficient of variation) above 5%.
#pragma once

#include <string>

const double kSpreadLimit = 0.05;

// 'cv' is the figure's coefficient of variation over its 'runs' runs (standard deviation over
// mean, as a fraction); 'figure' names it ("the L1 stage's rate"). One sentence naming the
// figure, its spread and the likely causes when cv exceeds kSpreadLimit; "" otherwise, and
// for fewer than two runs or a cv that is not a number.
std::string SpreadWarning(const std::string& figure, double cv, int runs);
