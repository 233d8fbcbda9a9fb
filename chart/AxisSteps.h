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
