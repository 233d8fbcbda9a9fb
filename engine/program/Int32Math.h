// Signed 32-bit results from wrapped and floating-point arithmetic, the same on every build.
#pragma once

#include <cfloat>
#include <cstdint>

// Truncates toward zero to a signed 32-bit integer. Values beyond the int32 range saturate
// at INT32_MIN or INT32_MAX (infinities included) and NaN gives 0, so a corrupt rate can
// never turn a coordinate into undefined behaviour.
int TruncateToInt32(double value);

// Reads 32 bits that wrapped modulo 2^32 as a signed 32-bit value. The arithmetic is done on
// uint32_t, where wrapping is defined, and converted back here without an
// implementation-defined conversion.
inline int ToSigned(uint32_t bits)
{
    return bits <= 0x7FFFFFFFu ? static_cast<int>(bits)
                               : static_cast<int>(bits - 0x80000000u) - 0x7FFFFFFF - 1;
}

// Rounds an intermediate result to the precision of its type. Where floating-point math runs
// on the x87 unit (the 32-bit build), intermediates stay in 80-bit registers; a store through
// a volatile rounds them the way the SSE builds do. Elsewhere this is the identity.
template <typename Real>
inline Real RoundToPrecision(Real value)
{
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
    volatile Real rounded = value;
    return rounded;
#else
    return value;
#endif
}

inline double RoundToDouble(double value) { return RoundToPrecision(value); }
inline float RoundToFloat(float value) { return RoundToPrecision(value); }
