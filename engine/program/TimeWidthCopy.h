// TimeWidthCopy: the self-timing kernel of the transfer width test.
#pragma once
#include <cstdint>

#include "engine/MeasurementServices.h"

// Allocates two blocks of `size` bytes, reads the clock, copies the first block onto the
// second `passes` times in elements of `width` bits (8, 16, 32 or 64 with MMX), reads the
// clock, frees the first block and then the second, and returns the elapsed milliseconds.
// Only whole elements are copied: the bytes after the last one are never touched.
// Any other width, or 0 passes, or a size below one element, copies nothing and times an
// empty interval.
//
// When a block cannot be had, nothing is copied or timed, what was allocated is freed,
// *allocated (if given) is set to false and 0 is returned; otherwise *allocated is true.
uint32_t TimeWidthCopy(unsigned width, uint32_t size, uint32_t passes, bool* allocated,
                       MeasurementServices& services);

// The same, with both clocks' readings of the timed bracket in 'interval'; false (and nothing
// copied or timed) when a block cannot be had.
bool TimeWidthCopyInterval(unsigned width, uint32_t size, uint32_t passes,
                           MeasurementServices& services, TimedInterval& interval);
