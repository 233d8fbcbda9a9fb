// The meeting point of a runner's measuring threads: each measurement starts only when every
// thread that still measures has arrived.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

// A reusable barrier for a fixed team whose members may leave early (a thread whose block
// could not be allocated stops measuring; the others must not wait for it). When the last
// member still expected arrives, 'whileAllWait' runs on that thread, with every other member
// waiting, and then all are released together.
class ThreadBarrier
{
public:
    ThreadBarrier(int members, std::function<void()> whileAllWait = nullptr);
    ThreadBarrier(const ThreadBarrier&) = delete;
    ThreadBarrier& operator=(const ThreadBarrier&) = delete;

    // Waits until every member still in the team has arrived.
    void Wait();
    // Leaves the team for good: later rounds wait for one member less, and a round whose
    // other members have all arrived is released.
    void Leave();

    // Members still in the team.
    int Members() const;

private:
    void ReleaseRound();  // with m_mutex held

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::function<void()> m_whileAllWait;
    int m_members;
    int m_arrived;
    unsigned m_round;
};
