// The 20-tick rule and its warnings.
#include "engine/checks/TickRule.h"

#include <cmath>

#include "engine/checks/CheckText.h"

namespace {

const uint64_t kNsPerMs = 1000000;

// "the whole-millisecond clock", with its tick when that is not one millisecond.
std::string MillisecondClock(uint64_t resolutionNs)
{
    // A tick of 15600000 ns adds "(15.60 ms a tick)"; a tick of exactly 1 ms adds nothing.
    std::string clock = "the whole-millisecond clock";
    if (resolutionNs != kNsPerMs)
        clock += " (" + DurationText(static_cast<double>(resolutionNs)) + " a tick)";
    return clock;
}

}  // namespace

bool UnderMinimumTicks(uint64_t intervalNs, uint64_t resolutionNs)
{
    if (resolutionNs == 0)
        return false;
    // interval < 20 × resolution, without the overflow of the product: for a whole number
    // of nanoseconds per tick, floor(interval / 20) < resolution says exactly that.
    return intervalNs / kMinimumTicks < resolutionNs;
}

std::string MillisecondStageWarning(const std::string& stage, uint32_t elapsedMs,
                                    uint64_t msResolutionNs)
{
    // The constant makes this a 64-bit product, so even the largest 32-bit count of milliseconds
    // fits. With a 1 ms tick, 19 ms gives 950000 after the division by 20, below 1000000, and is
    // warned about; 20 ms gives 1000000 and is not.
    if (!UnderMinimumTicks(elapsedMs * kNsPerMs, msResolutionNs))
        return "";
    return stage + " lasted " + std::to_string(elapsedMs) + " ms: under " +
           std::to_string(kMinimumTicks) + " ticks of " + MillisecondClock(msResolutionNs) +
           "; use its precise figure";
}

std::string PreciseIntervalWarning(const std::string& stage, uint64_t intervalNs,
                                   uint64_t preciseResolutionNs)
{
    // At 100 ns a tick, 1500 ns gives 75 and is warned about, while 2000 ns gives 100 and passes.
    if (!UnderMinimumTicks(intervalNs, preciseResolutionNs))
        return "";
    return stage + " lasted " + DurationText(static_cast<double>(intervalNs)) + ": under " +
           std::to_string(kMinimumTicks) + " ticks of the precise clock (" +
           DurationText(static_cast<double>(preciseResolutionNs)) +
           " a tick); even its precise figure is coarse";
}

std::string StoredRateWarning(const std::string& figure, double storedRate, uint32_t elapsedMs,
                              uint64_t msResolutionNs, double preciseRate)
{
    // The same test as in MillisecondStageWarning, so for the same reading and tick both functions
    // warn or neither does.
    if (!UnderMinimumTicks(elapsedMs * kNsPerMs, msResolutionNs))
        return "";
    std::string warning = figure + "'s stored " + WholeText(storedRate) + " MB/s comes from a " +
                          std::to_string(elapsedMs) + " ms reading, under " +
                          std::to_string(kMinimumTicks) + " ticks of " +
                          MillisecondClock(msResolutionNs);
    // Catches NaN, infinities, zero and negative rates together, and so also protects the division
    // by preciseRate below.
    if (!(std::isfinite(preciseRate) && preciseRate > 0))
        return warning + ", and the precise clock gave no figure for it: neither is a rate to use";
    warning += ": the precise figure, " + SignificantText(preciseRate, 4) + " MB/s, is the one to use";
    // The ratio is added only when the stored rate is a positive number. A stored 1953125 MB/s
    // against a precise 40000 MB/s reads "48.8 times it".
    if (std::isfinite(storedRate) && storedRate > 0)
        warning += " (the stored one is " + SignificantText(storedRate / preciseRate, 3) +
                   " times it)";
    return warning;
}
