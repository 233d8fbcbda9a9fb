/*
 * Hands out the sizes from start to end inclusive, in bytes, one per Next call, stopping early at
 * kLimitBytes or after kResultCapacity sizes.
 */
#include "engine/SweepSizes.h"

// Widened before the shift: 2048 MB is 2^31 bytes, more than an int holds.
SweepSizes::SweepSizes(int nStartMB, int nEndMB, int nStepMB)
    : m_next(int64_t(nStartMB) << 20), m_end(int64_t(nEndMB) << 20),
      m_step(int64_t(nStepMB) << 20), m_given(0)
{
    if (nStartMB < 0 || nStepMB <= 0)
        m_given = kResultCapacity;  // nothing to give
}

bool SweepSizes::Next(int64_t& bytes)
{
    if (m_given >= kResultCapacity || m_next > m_end || m_next >= kLimitBytes)
        return false;
    bytes = m_next;
    m_next += m_step;
    ++m_given;
    return true;
}
