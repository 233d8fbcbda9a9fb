// The logical processors of the machine, and a measuring thread's place on one of them.
#pragma once

#include <functional>

// The logical processors the system has (at least 1).
int LogicalProcessorCount();

// Pins the calling thread to the processor number 'index' (counted modulo the processors
// this process may run on, in the system's order), so that the threads of one measurement
// run on distinct processors while there are enough of them. False when the system does not
// allow it; the thread then runs wherever the system puts it.
bool PinCurrentThread(int index);

// What a runner calls in each of its measuring threads, number 'index', before it measures:
// PinCurrentThread, or in tests whatever they need; false when the thread could not be pinned.
using ThreadPinning = std::function<bool(int index)>;
