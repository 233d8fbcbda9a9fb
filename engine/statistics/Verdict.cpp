// The verdict of a median ratio's interval.
#include "engine/statistics/Verdict.h"

// Reduces a ratio's interval to a verdict and gives its word.
Verdict VerdictOf(const MedianRatio& ratio, Better better)
{
    if (!ratio.hasInterval || (ratio.low <= 1 && ratio.high >= 1))
        return Verdict::Same;
    // The interval excludes 1 here, so low alone tells the side: 1.02 to 1.10 with Better::Lower
    // is Slower.
    const bool higher = ratio.low > 1;
    return higher == (better == Better::Higher) ? Verdict::Faster : Verdict::Slower;
}

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Faster: return "faster";
    case Verdict::Slower: return "slower";
    default:              return "same";
    }
}
