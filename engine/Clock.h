// The clocks: the measurement clock in whole milliseconds since start, and the precise clock
// that the console runner reads beside it. One file per operating system reads both.
#pragma once
#include <cstdint>

#include "engine/PreciseClockInfo.h"

// Whole milliseconds of wall-clock time since start-up, from a steady clock with at least
// millisecond resolution. An elapsed time is the difference of two readings, modulo 2^32.
// (The C library's clock() counts processor time on Linux and moves in coarse system-time
// steps on Windows, so it serves on neither.)
uint32_t ReadClockMs();

// Nanoseconds on the same steady clock (the performance counter on Windows, CLOCK_MONOTONIC
// elsewhere), from an arbitrary origin. Only differences of readings mean anything.
uint64_t ReadPreciseNs();
