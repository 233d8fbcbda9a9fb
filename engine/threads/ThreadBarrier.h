// The meeting point of a runner's measuring threads: each measurement starts only when every
// thread that still measures has arrived.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// A reusable barrier for a fixed team whose members may leave early (a thread whose block
// could not be allocated stops measuring; the others must not wait for it). When the last
// member still expected arrives, 'whileAllWait' runs on that thread, with every other member
// waiting, and then all are released together.
//
// A waiting member first spins for up to kSpinNs, watching for the release, and only then
// sleeps: a sleeping thread can take milliseconds to be woken (under Wine especially), which
// would put its start that much after the others'. Spinning is only for a team that has a
// processor per member ('spin'); otherwise a spinning member would take the processor from
// one that still measures.
class ThreadBarrier
{
public:
    ThreadBarrier(int members, bool spin, std::function<void()> whileAllWait = nullptr);
    ThreadBarrier(const ThreadBarrier&) = delete;
    ThreadBarrier& operator=(const ThreadBarrier&) = delete;

    // Waits until every member still in the team has arrived.
    void Wait();
    // The same without spinning: for a member that does not measure, whose processor one
    // that measures may need.
    void WaitWithoutSpinning();
    // Leaves the team for good: later rounds wait for one member less, and a round whose
    // other members have all arrived is released.
    void Leave();

    // Members still in the team.
    int Members() const;

    static constexpr uint64_t kSpinNs = 5000000;  // 5 ms: the cache test's stages and more

private:
    void Arrive(bool spin);
    void ReleaseRound();  // with m_mutex held
    bool SpinUntilReleased(unsigned round) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::function<void()> m_whileAllWait;
    bool m_spin;
    int m_members;
    int m_arrived;
    std::atomic<unsigned> m_round;
};
