// A scan's default block sizes, their limits, the rule a set of them breaks and why it is
// refused.
#pragma once

#include <string>

// From 4 KB to 512 MB, four sizes per doubling.
struct ScanParameters
{
    int fromKB;
    int toKB;
    int stepsPerDoubling;
};
constexpr ScanParameters kScanDefaults = {4, 524288, 4};

// Each of the two blocks a copy moves between is at most 2 GB, so that a size in bytes fits
// the ping-pong kernel's 32-bit count; memory usually lowers the top further (see ScanRunner).
const int kScanSizeMinKB = 1;
const int kScanSizeMaxKB = 2097152;
const int kScanStepsMin = 1;
const int kScanStepsMax = 16;

// The scan's rules, in the order they are checked: the first one broken is the answer.
enum class ScanRule
{
    Accepted,
    FromOutOfRange,   // from outside kScanSizeMinKB .. kScanSizeMaxKB
    ToOutOfRange,     // to outside the same range
    FromAboveTo,
    StepsOutOfRange,  // steps per doubling outside kScanStepsMin .. kScanStepsMax
};

ScanRule CheckScanInput(int fromKB, int toKB, int stepsPerDoubling);

// Empty when CheckScanInput accepts from, to (KB) and the steps per doubling; otherwise one
// sentence naming the rule that the values break.
std::string ExplainScanRefusal(int fromKB, int toKB, int stepsPerDoubling);
