// A measuring thread's place on one of the processors this process may use.
#pragma once

#include <functional>

#include "engine/machine/Pinning.h"

// What a runner calls in each of its measuring threads, number 'index', before it measures:
// PinCurrentThread, or in tests whatever they need; false when the thread could not be pinned.
using ThreadPinning = std::function<bool(int index)>;
