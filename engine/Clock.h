// The measurement clock: wall-clock milliseconds since the program started.
#pragma once
#include <cstdint>

// Whole milliseconds of wall-clock time since start-up, from a steady clock with at least
// millisecond resolution. An elapsed time is the difference of two readings, modulo 2^32.
// (The C library's clock() counts processor time on Linux and moves in coarse system-time
// steps on Windows, so it serves on neither.)
uint32_t ReadClockMs();
