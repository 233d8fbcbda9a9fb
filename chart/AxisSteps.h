// The steps and decades of chart axes, bounded whatever the figures: a NaN, a subnormal or a
// number near double's largest gives an axis of a few ticks, never an endless tick loop.
#pragma once

// Values beyond these are drawn as if they were these: far outside any figure, yet with room
// for a few times them before double overflows, or a tenth of them before it underflows.
const double kAxisLargest = 1e300;
const double kAxisSmallest = 1e-300;

// The most steps a linear axis takes from 0 to its top.
const int kMostAxisSteps = 1000;

// The least 1, 2 or 5 times a power of ten that is at least 'rough' (less a relative 1e-9),
// 'rough' taken within kAxisSmallest .. kAxisLargest; 1 for NaN, 0 and below.
double NiceStep(double rough);

// How many steps of 'step' from 0 reach 'top' (less a relative 1e-9): 1 to kMostAxisSteps.
int StepsToReach(double top, double step);

// The whole decades around the positive values low .. high: the exponents of the power of
// ten at or below 'low' and at or above 'high', within -300 .. 300 and at least one apart.
struct Decades
{
    int first;
    int last;
};
Decades DecadesAround(double low, double high);

// 10^exponent.
double PowerOfTen(int exponent);

// The most ticks a linear axis has, its 0 and its top included: more are not read.
const int kMostAxisTicks = 10;

// The least room in pixels between two labelled ticks of a linear axis.
const double kLeastTickSpacing = 28;

// A linear axis from 0: ticks at 0, step, 2 step .. top, the step 1, 2 or 5 times a power of
// ten. Every chart's linear axis is one of these, so that all read alike.
struct LinearAxis
{
    double step;
    int steps;   // the ticks are steps + 1, 0 included
    double top;  // steps × step, at or above the highest figure (as clamped)

    double Tick(int index) const { return index * step; }
};

// The axis with the smallest step that reaches 'highest' in at most 'mostTicks' ticks (taken
// within 2 .. kMostAxisTicks). A highest figure not above 0 (or NaN) gives 0 .. 1 in one step;
// one beyond kAxisLargest counts as kAxisLargest.
LinearAxis LinearAxisTo(double highest, int mostTicks = kMostAxisTicks);

// How many ticks fit along 'pixels' with kLeastTickSpacing between them: 2 .. kMostAxisTicks;
// for an upright axis, whose labels are one line high.
int TicksFitting(double pixels);

// The axis with the most ticks (at most kMostAxisTicks) whose labels, as AxisTickText writes
// them in characters 'characterWidth' pixels wide, stand side by side along 'pixels' with a
// gap of at least two characters between them; for an axis across.
LinearAxis LinearAxisAcross(double highest, double pixels, double characterWidth);
