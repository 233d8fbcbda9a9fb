// The rate rule: megabytes and milliseconds to megabytes per second.
#pragma once
#include <cstdint>

// (megabytes × 1000) ÷ ms, the multiplication first; for 0 ms, megabytes × 100000.
// A copy counts every byte it moves twice (read and written), a fill once.
double ComputeRate(double megabytes, uint32_t ms);
