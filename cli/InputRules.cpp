// The dialogs' rules decide and name the rule broken; this only finds the words for it.
#include "cli/InputRules.h"

#include <cstdint>

#include "engine/program/ParameterRules.h"

namespace {

// Takes 64 bits because the span of a sweep is printed through it as well as the plain int sizes.
std::string Mb(int64_t value)
{
    return std::to_string(value) + " MB";
}

std::string Kb(int value)
{
    return std::to_string(value) + " KB";
}

}  // namespace

// CheckSweepInput alone decides, and each case puts the user's values into the sentence for its
// rule. The span is taken in 64 bits, since the difference of two ints may not fit in an int.
std::string ExplainSweepRefusal(int startMB, int endMB, int stepMB)
{
    // Within the rules that come after the sign checks, start and step are not negative.
    const int64_t span = int64_t(endMB) - startMB;
    switch (CheckSweepInput(startMB, endMB, stepMB)) {
    case SweepRule::Accepted:
        return std::string();
    case SweepRule::StartNegative:
        return "the start (" + Mb(startMB) + ") must not be negative";
    case SweepRule::StepZero:
        return "the step must not be 0";
    case SweepRule::StepNegative:
        return "the step (" + Mb(stepMB) + ") must be positive";
    case SweepRule::EndNotAboveStart:
        return "the end (" + Mb(endMB) + ") must be greater than the start (" + Mb(startMB) + ")";
    case SweepRule::StepNotDividingSpan:
        // Shows the span as well as the step: for start 10, end 25 and step 10 it names 10 MB and
        // 15 MB.
        return "the step (" + Mb(stepMB) + ") must divide end - start (" + Mb(span) +
               "): start + n*step = end";
    case SweepRule::TooManySizes:
        // One more than the number of steps, because both ends are measured: 0 to 100 by 10 is 11
        // sizes. The division relies on a zero step having been reported as StepZero instead.
        return "the sweep would measure " + std::to_string(span / stepMB + 1) +
               " sizes; the result table holds at most " + std::to_string(kSweepMaxSizes);
    case SweepRule::EndTooLarge:
        return "the end (" + Mb(endMB) + ") must stay below " + Mb(kSweepSizeLimitMB);
    }
    // Reached only by a rule that has no case above. An empty string would tell the caller that
    // the values were accepted.
    return "the sizes are refused by the sweep's rules";
}

// Works as ExplainSweepRefusal does, with CheckCacheInput deciding. Both upper limits are worded
// as exclusive.
std::string ExplainCacheRefusal(int l1KB, int l2KB)
{
    switch (CheckCacheInput(l1KB, l2KB)) {
    case CacheRule::Accepted:
        return std::string();
    case CacheRule::L1NotPositive:
        return "the L1 size (" + Kb(l1KB) + ") must be above 0";
    case CacheRule::L2NotPositive:
        return "the L2 size (" + Kb(l2KB) + ") must be above 0";
    case CacheRule::L1NotBelowL2:
        return "the L1 size (" + Kb(l1KB) + ") must be smaller than the L2 size (" + Kb(l2KB) + ")";
    case CacheRule::L1TooLarge:
        return "the L1 size (" + Kb(l1KB) + ") must be below " + Kb(kCacheL1LimitKB);
    case CacheRule::L2TooLarge:
        return "the L2 size (" + Kb(l2KB) + ") must be below " + Kb(kCacheL2LimitKB);
    }
    // Keeps a rule without a case from passing as acceptance.
    return "the sizes are refused by the cache test's rules";
}
