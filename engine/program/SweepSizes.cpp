// The sweep's sizes, in 64-bit arithmetic.
#include "engine/program/SweepSizes.h"

namespace {

// MB to bytes. A multiplication, not a shift: shifting a negative value left is undefined
// before C++20, and negative sizes do arrive here (to be refused below).
int64_t BytesFromMB(int megabytes)
{
    return int64_t(megabytes) * (int64_t(1) << 20);
}

}  // namespace

SweepSizes::SweepSizes(int nStartMB, int nEndMB, int nStepMB)
    : m_next(BytesFromMB(nStartMB)), m_end(BytesFromMB(nEndMB)), m_step(BytesFromMB(nStepMB)),
      m_given(0)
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
