// The sweep's and the cache test's acceptance rules.
#include "engine/ParameterRules.h"

bool AcceptSweepInput(int start, int end, int step)
{
    // The sweep measures sizes start, start + step, ... end: none of them may be negative.
    if (start < 0 || step <= 0)
        return false;
    if (end <= start)
        return false;
    // Both are non-negative now, so neither the difference nor the remainder can overflow.
    const int span = end - start;
    if (span % step != 0)
        return false;
    // span / step + 1 sizes, compared without the + 1: it overflows for 0 .. INT_MAX step 1.
    if (span / step >= kSweepMaxSizes)
        return false;
    // The largest size is the end: no block of 2048 MB or more is ever asked for.
    return end < kSweepSizeLimitMB;
}

bool AcceptCacheInput(int l1, int l2)
{
    return l1 > 0 && l2 > 0 && l1 < l2 && l1 < kCacheL1LimitKB && l2 < kCacheL2LimitKB;
}
