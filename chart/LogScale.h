// A logarithmic axis: values from 'low' to 'high' spread over the pixels from one end to the
// other, equal ratios taking equal lengths. Every chart's logarithmic axis is one of these.
#pragma once

#include <vector>

#include "chart/AxisSteps.h"

// What a whole power counts: doublings (sizes, chains) or decades (latencies).
enum class LogBase { Two, Ten };

struct LogScale
{
    LogBase base;
    double low, high;            // the values at the axis's ends, positive
    double pixelLow, pixelHigh;  // where 'low' and 'high' are drawn: left and right, or bottom and top

    // Where the positive 'value' is drawn. A range of one value, or one that is not positive
    // and finite, puts every value at the pixels' middle rather than divide by zero.
    double Pixel(double value) const;

    // Pixels per doubling or decade; 0 for a range as above.
    double PixelsPerPower() const;

    // The exponents of the whole powers of the base from 'low' to 'high', ascending; a power a
    // rounding error outside an end counts as within it; only powers a double holds. None for
    // a range that is not positive and finite.
    std::vector<int> WholePowers() const;
};

// 2^exponent or 10^exponent.
double PowerOf(LogBase base, int exponent);

// The ticks of an axis of whole decades: 1, 2 and 5 times each power of ten, the last decade
// its 1 alone. The powers of ten are labelled, 2 and 5 only where 'labelTwoAndFive'.
struct DecadeTick
{
    double value;
    bool labelled;
};
std::vector<DecadeTick> DecadeTicks(const Decades& decades, bool labelTwoAndFive);
