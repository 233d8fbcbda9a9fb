// One pinned team of measuring threads with barrier-synchronised starts: every command that
// measures in several threads (the three tests, scan, bandwidth, latency, loaded, c2c, numa)
// runs its threads in one, in one thread or in several at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/threads/ProcessorAffinity.h"
#include "engine/threads/ThreadBarrier.h"

class ThreadTeam
{
public:
    // What a member does in a round: 'member' counts from 0; 'services' are its own.
    using Job = std::function<void(int member, MeasurementServices& services)>;

    // One member per element of 'services', each measuring with its own. A team of one runs
    // its jobs in the calling thread, unpinned. A larger team starts one thread per member,
    // pinned by 'pin' (when set) to the processor of its number, and returns once every
    // thread is up (or could not be started).
    ThreadTeam(const std::vector<MeasurementServices*>& services, const ThreadPinning& pin);
    // Ends the threads.
    ~ThreadTeam();
    ThreadTeam(const ThreadTeam&) = delete;
    ThreadTeam& operator=(const ThreadTeam&) = delete;

    int Size() const { return static_cast<int>(m_members.size()); }
    // Whether the member's thread could be started; a member that was not runs no job.
    bool Started(int member) const { return m_members[member]->started; }
    // The members (from 0) that could not be pinned to a processor.
    std::vector<int> Unpinned() const;
    // How many members' threads could not be started, and the line that says so: "N threads
    // could not be started: <the system's reason>" ("" when every one was).
    int NotStarted() const;
    std::string StartFailure() const;
    // Whether the member's last job ended by an exception (it then measured no further).
    bool JobFailed(int member) const { return m_members[member]->failed; }

    // Runs 'job' in every started member at once and returns when all are done. Inside it,
    // each member's BeginTimed first waits until every member still at work has come to its
    // own BeginTimed, and only then reads the clocks: the members start each kernel together.
    // A member whose job has returned is no longer waited for. 'whileAllWait' (when set) runs
    // at each such start while every member waits, when nothing is being measured.
    void RunInEach(const Job& job, const std::function<void()>& whileAllWait = nullptr);
    // Runs 'job' in the one member, the others idle, and returns when it is done.
    void RunInOne(int member, const Job& job);

private:
    class StartTogether;
    enum class Task { None, Each, One, Stop };

    // A member's state; the padding keeps one member's writes off the next one's cache line.
    // (Not alignas: over-aligned allocation would import functions that Windows XP's C
    // library may lack.)
    struct Member
    {
        explicit Member(MeasurementServices& own);
        std::unique_ptr<StartTogether> services;
        bool started = false;
        bool pinned = true;
        bool failed = false;
        char apart[64] = {};
    };

    void Work(int member);
    void RunJob(int member, MeasurementServices& services, const Job& job);
    void Command(Task task);  // one round: the members do 'task'; returns after

    ThreadPinning m_pin;
    std::string m_startFailure;  // the system's reason for the first thread it refused
    std::vector<std::unique_ptr<Member>> m_members;
    std::unique_ptr<ThreadBarrier> m_rounds;  // the members and the calling thread
    std::vector<std::thread> m_threads;

    // The task of the current round, set by the calling thread between rounds.
    Task m_task = Task::None;
    int m_one = 0;
    const Job* m_job = nullptr;
    ThreadBarrier* m_starts = nullptr;
};

// The warning about member number 'index' (from 0) that could not be pinned to a processor.
std::string UnpinnedWarning(int index);
