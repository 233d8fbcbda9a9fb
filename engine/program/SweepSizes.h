// The block sizes a virtual memory sweep measures.
#pragma once
#include <cstdint>

#include "engine/program/ResultTable.h"

// Yields start, start + step, ... while the size is not above the end, all in bytes: at most
// one size per result entry, and only sizes below 2048 MB (the program's byte counts are
// signed 32-bit). Nothing at all for a negative start, a step that is not positive, or a
// start above the end. 64-bit arithmetic: the size after the last one cannot overflow.
class SweepSizes
{
public:
    SweepSizes(int nStartMB, int nEndMB, int nStepMB);

    // The next size in bytes, or false when the sweep is over.
    bool Next(int64_t& bytes);

    static const int kLimitMB = 2048;
    static const int64_t kLimitBytes = int64_t(kLimitMB) << 20;

private:
    int64_t m_next;
    int64_t m_end;
    int64_t m_step;
    int m_given;
};
