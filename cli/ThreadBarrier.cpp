// The barrier's rounds.
#include "cli/ThreadBarrier.h"

#include <utility>

// Lets a team of threads meet round after round: the last arrival, or a departure that completes
// the round, runs the callback and wakes the rest.
ThreadBarrier::ThreadBarrier(int members, std::function<void()> whileAllWait)
    : m_whileAllWait(std::move(whileAllWait)), m_members(members), m_arrived(0), m_round(0)
{
}

void ThreadBarrier::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (++m_arrived >= m_members) {
        ReleaseRound();
        return;
    }
    const unsigned round = m_round;
    // The round number decides, not m_arrived, which is back at 0 and may already count the next
    // round. It also filters out spurious wakeups.
    m_released.wait(lock, [&] { return m_round != round; });
}

void ThreadBarrier::Leave()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_members;
    // With nobody waiting there is no round to release, so the callback must not run.
    if (m_arrived > 0 && m_arrived >= m_members)
        ReleaseRound();
}

int ThreadBarrier::Members() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_members;
}

void ThreadBarrier::ReleaseRound()
{
    // Runs with m_mutex held, so the callback must not call this barrier's methods.
    if (m_whileAllWait)
        m_whileAllWait();
    m_arrived = 0;
    ++m_round;
    m_released.notify_all();
}
