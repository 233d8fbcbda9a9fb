// The parameter dialogs apart from their windows: how an edit control's text becomes a
// number, and which numbers each dialog accepts.
#pragma once

#include "engine/ResultTable.h"
#include "engine/SweepSizes.h"

// Reads one number as sscanf(text, "%u", ...) does in the Windows build and stores its bits
// in 'value': leading white space is skipped, then an optional '+' or '-' and a run of
// decimal digits are read as an unsigned 32-bit number; a '-' negates it modulo 2^32, so
// "-5" stores -5. A run beyond 4294967295 reads as 4294967295 (before the sign is applied).
// Whatever follows the digits is ignored. Without digits 'value' keeps what it held and the
// result is false. 'text' must be zero-terminated; nullptr counts as an empty text.
bool ReadDialogNumber(const char* text, int& value);

// The dialogs' limits, shared with the console runner's explanations of a refusal.
const int kSweepMaxSizes = kResultCapacity;          // one entry per size
const int kSweepSizeLimitMB = SweepSizes::kLimitMB;  // the end must stay below it
const int kCacheL1LimitKB = 128;                     // L1 must stay below it
const int kCacheL2LimitKB = 1024;                    // L2 must stay below it

// The sweep dialog's rule for start, end and step sizes in MB. Besides the basic rule (end
// above start, a step other than 0 that divides end - start) it refuses what the sweep
// cannot measure: a negative start or step, more than 100 sizes, and an end of 2048 MB or
// more.
bool AcceptSweepInput(int start, int end, int step);

// The cache dialog's rule for the L1 and L2 sizes in KB: 0 < L1 < L2, L1 < 128, L2 < 1024.
bool AcceptCacheInput(int l1, int l2);
