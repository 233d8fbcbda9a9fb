// The dialogs' rules decide; this only finds the words for a refusal.
#include "cli/InputRules.h"

#include <cstdint>

#include "engine/ParameterRules.h"

namespace {

std::string Mb(int64_t value)
{
    return std::to_string(value) + " MB";
}

std::string Kb(int value)
{
    return std::to_string(value) + " KB";
}

}  // namespace

std::string ExplainSweepRefusal(int startMB, int endMB, int stepMB)
{
    if (AcceptSweepInput(startMB, endMB, stepMB))
        return std::string();
    if (startMB < 0)
        return "the start (" + Mb(startMB) + ") must not be negative";
    if (stepMB == 0)
        return "the step must not be 0";
    if (stepMB < 0)
        return "the step (" + Mb(stepMB) + ") must be positive";
    if (endMB <= startMB)
        return "the end (" + Mb(endMB) + ") must be greater than the start (" + Mb(startMB) + ")";
    const int64_t span = int64_t(endMB) - startMB;
    if (span % stepMB != 0)
        return "the step (" + Mb(stepMB) + ") must divide end - start (" + Mb(span) +
               "): start + n*step = end";
    const int64_t sizes = span / stepMB + 1;
    if (sizes > kSweepMaxSizes)
        return "the sweep would measure " + std::to_string(sizes) +
               " sizes; the result table holds at most " + std::to_string(kSweepMaxSizes);
    if (endMB >= kSweepSizeLimitMB)
        return "the end (" + Mb(endMB) + ") must stay below " + Mb(kSweepSizeLimitMB);
    return "the sizes are refused by the sweep's rules";
}

std::string ExplainCacheRefusal(int l1KB, int l2KB)
{
    if (AcceptCacheInput(l1KB, l2KB))
        return std::string();
    if (l1KB <= 0)
        return "the L1 size (" + Kb(l1KB) + ") must be above 0";
    if (l2KB <= 0)
        return "the L2 size (" + Kb(l2KB) + ") must be above 0";
    if (l1KB >= l2KB)
        return "the L1 size (" + Kb(l1KB) + ") must be smaller than the L2 size (" + Kb(l2KB) + ")";
    if (l1KB >= kCacheL1LimitKB)
        return "the L1 size (" + Kb(l1KB) + ") must be below " + Kb(kCacheL1LimitKB);
    if (l2KB >= kCacheL2LimitKB)
        return "the L2 size (" + Kb(l2KB) + ") must be below " + Kb(kCacheL2LimitKB);
    return "the sizes are refused by the cache test's rules";
}
