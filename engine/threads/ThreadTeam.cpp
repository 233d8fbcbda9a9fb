// The team's threads, its rounds and its synchronised starts.
#include "engine/threads/ThreadTeam.h"

#include <system_error>

#include "engine/threads/ThreadStart.h"

// A member's services: its own, except that the start of a timed interval first waits at the
// round's barrier for the other members, before any clock is read.
class ThreadTeam::StartTogether final : public MeasurementServices
{
public:
    explicit StartTogether(MeasurementServices& own) : m_own(own) {}

    // The round's barrier; nullptr while the member runs alone.
    void WaitAt(ThreadBarrier* starts) { m_starts = starts; }
    MeasurementServices& Own() { return m_own; }

    ClockReading BeginTimed() override
    {
        if (m_starts)
            m_starts->Wait();
        return m_own.BeginTimed();
    }
    TimedInterval EndTimed(const ClockReading& start) override { return m_own.EndTimed(start); }
    uint32_t ReadClockMs() override { return m_own.ReadClockMs(); }
    uint64_t ReadPreciseNs() override { return m_own.ReadPreciseNs(); }
    void* Allocate(size_t size) override { return m_own.Allocate(size); }
    void Release(void* block) override { m_own.Release(block); }
    void* MapFresh(size_t bytes) override { return m_own.MapFresh(bytes); }
    void UnmapFresh(void* block, size_t bytes) override { m_own.UnmapFresh(block, bytes); }
    void* MapFreshSmallPages(size_t bytes) override { return m_own.MapFreshSmallPages(bytes); }
    void* MapFreshOnNode(size_t bytes, int node) override { return m_own.MapFreshOnNode(bytes, node); }
    int NodeOfPages(const void* block, size_t bytes) override { return m_own.NodeOfPages(block, bytes); }
    MemoryRoom Room() override { return m_own.Room(); }
    bool HasMmx() override { return m_own.HasMmx(); }

private:
    MeasurementServices& m_own;
    ThreadBarrier* m_starts = nullptr;
};

ThreadTeam::Member::Member(MeasurementServices& own) : services(new StartTogether(own)) {}

// Each round takes two rounds of m_rounds, the calling thread taking part in both: the first
// hands the task out, the second waits for it to be done. The task's fields are written by the
// calling thread only before the first and read by the members only after it; the barrier
// orders the two. The calling thread never spins: while the members measure it sleeps,
// leaving the processors to them.

ThreadTeam::ThreadTeam(const std::vector<MeasurementServices*>& services, const ThreadPinning& pin)
    : m_pin(pin)
{
    for (MeasurementServices* own : services)
        m_members.emplace_back(new Member(*own));
    if (m_members.size() == 1) {
        m_members[0]->started = true;  // the calling thread
        return;
    }
    const int size = Size();
    m_rounds.reset(new ThreadBarrier(size + 1, size <= AllowedProcessorCount()));
    for (int i = 0; i < size; ++i) {
        try {
            m_threads.push_back(StartThread([this, i] { Work(i); }));
            m_members[i]->started = true;
        } catch (const std::system_error& error) {
            if (m_startFailure.empty())
                m_startFailure = error.what();
            m_rounds->Leave();
        }
    }
    m_rounds->WaitWithoutSpinning();  // every thread is up and pinned
}

ThreadTeam::~ThreadTeam()
{
    if (!m_rounds)
        return;
    Command(Task::Stop);
    for (std::thread& thread : m_threads)
        thread.join();
}

std::vector<int> ThreadTeam::Unpinned() const
{
    std::vector<int> unpinned;
    for (int i = 0; i < Size(); ++i)
        if (m_members[i]->started && !m_members[i]->pinned)
            unpinned.push_back(i);
    return unpinned;
}

void ThreadTeam::RunInEach(const Job& job, const std::function<void()>& whileAllWait)
{
    if (!m_rounds) {
        RunJob(0, m_members[0]->services->Own(), job);
        return;
    }
    int started = 0;
    for (const std::unique_ptr<Member>& member : m_members)
        started += member->started ? 1 : 0;
    ThreadBarrier starts(started, started <= AllowedProcessorCount(), whileAllWait);
    for (const std::unique_ptr<Member>& member : m_members)
        member->services->WaitAt(&starts);
    m_job = &job;
    m_starts = &starts;
    Command(Task::Each);
    m_starts = nullptr;
    m_job = nullptr;
    for (const std::unique_ptr<Member>& member : m_members)
        member->services->WaitAt(nullptr);
}

void ThreadTeam::RunInOne(int member, const Job& job)
{
    if (!m_rounds) {
        RunJob(0, m_members[0]->services->Own(), job);
        return;
    }
    if (member < 0 || member >= Size() || !m_members[member]->started)
        return;
    m_job = &job;
    m_one = member;
    Command(Task::One);
    m_job = nullptr;
}

void ThreadTeam::RunJob(int member, MeasurementServices& services, const Job& job)
{
    try {
        job(member, services);
        m_members[member]->failed = false;
    } catch (...) {
        m_members[member]->failed = true;  // a block it needed, say: it measured no further
    }
}

void ThreadTeam::Command(Task task)
{
    m_task = task;
    m_rounds->WaitWithoutSpinning();  // handed out
    if (task != Task::Stop)
        m_rounds->WaitWithoutSpinning();  // done
}

void ThreadTeam::Work(int index)
{
    Member& me = *m_members[index];
    me.pinned = !m_pin || m_pin(index);
    m_rounds->Wait();  // up
    for (;;) {
        m_rounds->Wait();  // the task is handed out
        const Task task = m_task;
        if (task == Task::Stop)
            break;
        if (task == Task::Each) {
            RunJob(index, *me.services, *m_job);
            m_starts->Leave();  // the others' starts no longer wait for this member
        } else if (task == Task::One && index == m_one) {
            RunJob(index, me.services->Own(), *m_job);
        }
        // Never spins: a member that did not measure (a task for one) would take a processor
        // next to the one that does, and one that did has nothing left to be quick for.
        m_rounds->WaitWithoutSpinning();  // done
    }
    m_rounds->Leave();
}

int ThreadTeam::NotStarted() const
{
    int count = 0;
    for (const std::unique_ptr<Member>& member : m_members)
        count += member->started ? 0 : 1;
    return count;
}

std::string ThreadTeam::StartFailure() const
{
    const int count = NotStarted();
    if (count == 0)
        return "";
    return std::to_string(count) + (count == 1 ? " thread" : " threads") + " could not be started: " +
           (m_startFailure.empty() ? "the system refused" : m_startFailure);
}

std::string UnpinnedWarning(int index)
{
    return "thread " + std::to_string(index + 1) +
           " could not be pinned to a processor: it ran wherever the system put it";
}
