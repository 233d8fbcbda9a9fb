// The limits of a scan's block sizes, and why a set of them is refused.
#pragma once

#include <string>

// Each of the two blocks a copy moves between is at most 2 GB, so that a size in bytes fits
// the ping-pong kernel's 32-bit count; memory usually lowers the top further (see ScanRunner).
const int kScanSizeMinKB = 1;
const int kScanSizeMaxKB = 2097152;
const int kScanStepsMin = 1;
const int kScanStepsMax = 16;

// Empty when from, to (KB) and the steps per doubling make a scan; otherwise one sentence
// naming the first rule that the values break.
std::string ExplainScanRefusal(int fromKB, int toKB, int stepsPerDoubling);
