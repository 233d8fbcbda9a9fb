// The barrier's rounds.
#include "engine/threads/ThreadBarrier.h"

#include <utility>

#include "engine/Clock.h"

// Counts arrivals under the mutex and marks each release by advancing m_round, which waiting
// members compare with the number they saw on arrival, whether they spin or sleep.
ThreadBarrier::ThreadBarrier(int members, bool spin, std::function<void()> whileAllWait)
    : m_whileAllWait(std::move(whileAllWait)), m_spin(spin), m_members(members), m_arrived(0),
      m_round(0)
{
}

void ThreadBarrier::Wait()
{
    Arrive(m_spin);
}

void ThreadBarrier::WaitWithoutSpinning()
{
    Arrive(false);
}

void ThreadBarrier::Arrive(bool spin)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (++m_arrived >= m_members) {
        ReleaseRound();
        return;
    }
    // Read before unlocking: later it could already be the next round's number, and this member
    // would miss its release.
    const unsigned round = m_round.load();
    if (spin) {
        lock.unlock();
        if (SpinUntilReleased(round))
            return;
        lock.lock();
    }
    // A release between the spin's end and the relock is seen here at once, without sleeping.
    m_released.wait(lock, [&] { return m_round.load() != round; });
}

void ThreadBarrier::Leave()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_members;
    // Without the first test, the last member's leaving (0 >= 0) would release an empty round.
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
    // Runs with m_mutex held, so it must not call this barrier.
    if (m_whileAllWait)
        m_whileAllWait();
    m_arrived = 0;
    m_round.fetch_add(1);
    m_released.notify_all();
}

bool ThreadBarrier::SpinUntilReleased(unsigned round) const
{
    const uint64_t start = ReadPreciseNs();
    for (unsigned turn = 1;; ++turn) {
        if (m_round.load(std::memory_order_acquire) != round)
            return true;
        __builtin_ia32_pause();
        // The clock only now and then: the release should be seen at once.
        if (turn % 256 == 0 && ReadPreciseNs() - start >= kSpinNs)
            return false;
    }
}
