// The block sizes a scan measures.
#pragma once

#include <cstdint>
#include <vector>

// from × 2^(i / steps) KB for i = 0, 1, 2, ..., rounded to whole KB, as long as the size stays
// at or below 'to'; ascending, each size once (at small sizes and many steps, neighbours can
// round to the same KB). Powers of two apart from 'from' are exact. Empty unless
// 1 <= from <= to and steps >= 1.
std::vector<uint32_t> ScanSizesKB(int fromKB, int toKB, int stepsPerDoubling);
