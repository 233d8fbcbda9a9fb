// Which sizes each test accepts: the rules of its parameter dialog, which are also the limits
// of what the test can measure. The dialogs and the console runner both apply them.
#pragma once

#include "engine/ResultTable.h"
#include "engine/SweepSizes.h"

// The limits, named so that a refusal can say which one was broken.
const int kSweepMaxSizes = kResultCapacity;          // one result entry per size
const int kSweepSizeLimitMB = SweepSizes::kLimitMB;  // the end must stay below it
const int kCacheL1LimitKB = 128;                     // L1 must stay below it
const int kCacheL2LimitKB = 1024;                    // L2 must stay below it

// The sweep's rule for start, end and step sizes in MB. Besides the basic rule (end above
// start, a step other than 0 that divides end - start) it refuses what the sweep cannot
// measure: a negative start or step, more than 100 sizes, and an end of 2048 MB or more.
bool AcceptSweepInput(int start, int end, int step);

// The cache test's rule for the L1 and L2 sizes in KB: 0 < L1 < L2, L1 < 128, L2 < 1024.
bool AcceptCacheInput(int l1, int l2);
