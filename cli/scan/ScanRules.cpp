// The scan's size rules, in words for the console.
#include "cli/scan/ScanRules.h"

namespace {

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

std::string ExplainScanRefusal(int fromKB, int toKB, int stepsPerDoubling)
{
    if (!InSizeRange(fromKB))
        return OutOfRange("--from", fromKB);
    if (!InSizeRange(toKB))
        return OutOfRange("--to", toKB);
    if (fromKB > toKB)
        return "--from (" + std::to_string(fromKB) + " KB) must not be above --to (" +
               std::to_string(toKB) + " KB)";
    if (stepsPerDoubling < kScanStepsMin || stepsPerDoubling > kScanStepsMax)
        return "--steps-per-doubling: " + std::to_string(stepsPerDoubling) +
               " is out of range (" + std::to_string(kScanStepsMin) + " to " +
               std::to_string(kScanStepsMax) + ")";
    return std::string();
}
