// The sweep's and the cache test's acceptance rules.
#include "engine/program/ParameterRules.h"

SweepRule CheckSweepInput(int startMB, int endMB, int stepMB)
{
    // The sweep measures sizes start, start + step, ... end: none of them may be negative.
    if (startMB < 0)
        return SweepRule::StartNegative;
    if (stepMB == 0)
        return SweepRule::StepZero;
    if (stepMB < 0)
        return SweepRule::StepNegative;
    if (endMB <= startMB)
        return SweepRule::EndNotAboveStart;
    // Both are non-negative now, so neither the difference nor the remainder can overflow.
    const int span = endMB - startMB;
    if (span % stepMB != 0)
        return SweepRule::StepNotDividingSpan;
    // span / step + 1 sizes, compared without the + 1: it overflows for 0 .. INT_MAX step 1.
    if (span / stepMB >= kSweepMaxSizes)
        return SweepRule::TooManySizes;
    // The largest size is the end: no block of 2048 MB or more is ever asked for.
    if (endMB >= kSweepSizeLimitMB)
        return SweepRule::EndTooLarge;
    return SweepRule::Accepted;
}

bool AcceptSweepInput(int startMB, int endMB, int stepMB)
{
    return CheckSweepInput(startMB, endMB, stepMB) == SweepRule::Accepted;
}

CacheRule CheckCacheInput(int l1KB, int l2KB)
{
    if (l1KB <= 0)
        return CacheRule::L1NotPositive;
    if (l2KB <= 0)
        return CacheRule::L2NotPositive;
    if (l1KB >= l2KB)
        return CacheRule::L1NotBelowL2;
    if (l1KB >= kCacheL1LimitKB)
        return CacheRule::L1TooLarge;
    if (l2KB >= kCacheL2LimitKB)
        return CacheRule::L2TooLarge;
    return CacheRule::Accepted;
}

bool AcceptCacheInput(int l1KB, int l2KB)
{
    return CheckCacheInput(l1KB, l2KB) == CacheRule::Accepted;
}
