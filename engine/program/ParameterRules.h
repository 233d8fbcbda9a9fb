// Each test's default sizes and the rules of what it accepts, with the rule that a refused set
// of sizes breaks. The window program's dialogs and the console runner both apply them.
#pragma once

#include "engine/program/ResultTable.h"
#include "engine/program/SweepSizes.h"

// The virtual memory sweep's sizes in MB: its dialog shows these at every opening.
struct SweepParameters
{
    int startMB;
    int endMB;
    int stepMB;
};
constexpr SweepParameters kSweepDefaults = {16, 64, 16};

// The cache test's sizes in KB: its dialog holds these until an OK press reads others.
struct CacheParameters
{
    int l1KB;
    int l2KB;
};
constexpr CacheParameters kCacheDefaults = {16, 128};

// The limits, named so that a refusal can say which one was broken.
const int kSweepMaxSizes = kResultCapacity;          // one result entry per size
const int kSweepSizeLimitMB = SweepSizes::kLimitMB;  // the end must stay below it
const int kCacheL1LimitKB = 128;                     // L1 must stay below it
const int kCacheL2LimitKB = 1024;                    // L2 must stay below it

// The sweep's rules, in the order they are checked: the first one broken is the answer.
enum class SweepRule
{
    Accepted,
    StartNegative,        // start < 0
    StepZero,             // step == 0
    StepNegative,         // step < 0
    EndNotAboveStart,     // end <= start
    StepNotDividingSpan,  // (end - start) % step != 0: start + n*step = end
    TooManySizes,         // more than kSweepMaxSizes sizes
    EndTooLarge,          // end >= kSweepSizeLimitMB
};

// Besides the dialog's basic rule (end above start, a step other than 0 that divides
// end - start) it refuses what the sweep cannot measure: a negative start or step, more than
// 100 sizes, and an end of 2048 MB or more.
SweepRule CheckSweepInput(int startMB, int endMB, int stepMB);
bool AcceptSweepInput(int startMB, int endMB, int stepMB);

// The cache test's rules for the L1 and L2 sizes in KB, in the order they are checked:
// 0 < L1, 0 < L2, L1 < L2, L1 < 128, L2 < 1024.
enum class CacheRule
{
    Accepted,
    L1NotPositive,
    L2NotPositive,
    L1NotBelowL2,
    L1TooLarge,  // L1 >= kCacheL1LimitKB
    L2TooLarge,  // L2 >= kCacheL2LimitKB
};

CacheRule CheckCacheInput(int l1KB, int l2KB);
bool AcceptCacheInput(int l1KB, int l2KB);
