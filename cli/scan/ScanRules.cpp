// The scan's size rules, and their words for the console.
#include "cli/scan/ScanRules.h"

namespace {

// Checks a scan's sizes and steps, and words the refusal. The explanation runs the same check
// again and turns its answer into a sentence, so the two cannot disagree.
bool InSizeRange(int kb)
{
    return kb >= kScanSizeMinKB && kb <= kScanSizeMaxKB;
}

std::string OutOfRange(const char* option, int kb)
{
    return std::string(option) + ": " + std::to_string(kb) + " KB is out of range (" +
           std::to_string(kScanSizeMinKB) + " to " + std::to_string(kScanSizeMaxKB) + " KB)";
}

}  // namespace

// Returns the first broken rule. From 8, to 4 and 20 steps gives FromAboveTo, although the steps
// are out of range too. Both limits of each range are allowed, and so is a from equal to to, which
// leaves a single size.
ScanRule CheckScanInput(int fromKB, int toKB, int stepsPerDoubling)
{
    if (!InSizeRange(fromKB))
        return ScanRule::FromOutOfRange;
    if (!InSizeRange(toKB))
        return ScanRule::ToOutOfRange;
    if (fromKB > toKB)
        return ScanRule::FromAboveTo;
    if (stepsPerDoubling < kScanStepsMin || stepsPerDoubling > kScanStepsMax)
        return ScanRule::StepsOutOfRange;
    return ScanRule::Accepted;
}

std::string ExplainScanRefusal(int fromKB, int toKB, int stepsPerDoubling)
{
    switch (CheckScanInput(fromKB, toKB, stepsPerDoubling)) {
    case ScanRule::Accepted:
        return std::string();
    case ScanRule::FromOutOfRange:
        return OutOfRange("--from", fromKB);
    case ScanRule::ToOutOfRange:
        return OutOfRange("--to", toKB);
    case ScanRule::FromAboveTo:
        return "--from (" + std::to_string(fromKB) + " KB) must not be above --to (" +
               std::to_string(toKB) + " KB)";
    case ScanRule::StepsOutOfRange:
        return "--steps-per-doubling: " + std::to_string(stepsPerDoubling) +
               " is out of range (" + std::to_string(kScanStepsMin) + " to " +
               std::to_string(kScanStepsMax) + ")";
    }
    // Reached only by a value outside the listed rules, since each case above returns.
    return "the sizes are refused by the scan's rules";
}
