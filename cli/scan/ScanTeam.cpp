// The scan's measuring threads and their rounds.
#include "cli/scan/ScanTeam.h"

#include <algorithm>
#include <system_error>

#include "engine/Kernels.h"

// Each round takes two barrier rounds, the scan's thread taking part in both: the first
// hands the task out (and releases the copies together), the second waits for it to be done.
// The task's fields are written by the scan's thread only before the first and read by the
// others only after it; the barrier orders the two.

ScanTeam::ScanTeam(const std::vector<ScanServices*>& services, size_t blockBytes,
                   const ThreadPinning& pin)
    : m_services(services), m_blockBytes(blockBytes), m_pin(pin),
      m_barrier(static_cast<int>(services.size()) + 1,
                static_cast<int>(services.size()) <= LogicalProcessorCount()),
      m_members(services.size())
{
    for (size_t i = 0; i < services.size(); ++i) {
        try {
            m_threads.emplace_back(&ScanTeam::Work, this, static_cast<int>(i));
            m_members[i].started = true;
        } catch (const std::system_error&) {
            m_barrier.Leave();
        }
    }
    m_barrier.WaitWithoutSpinning();  // every thread holds its blocks, or knows it cannot
}

ScanTeam::~ScanTeam()
{
    Command(Task::Stop);
    for (std::thread& thread : m_threads)
        thread.join();
}

bool ScanTeam::Held() const
{
    return std::all_of(m_members.begin(), m_members.end(),
                       [](const Member& m) { return m.started && m.held; });
}

std::vector<int> ScanTeam::Unpinned() const
{
    std::vector<int> unpinned;
    for (size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].started && !m_members[i].pinned)
            unpinned.push_back(static_cast<int>(i));
    return unpinned;
}

uint64_t ScanTeam::Copy(uint32_t bytes, uint32_t repeats, std::vector<uint64_t>& threadNs)
{
    m_bytes = bytes;
    m_repeats = repeats;
    Command(Task::Copy);
    threadNs.clear();
    uint64_t first = UINT64_MAX;
    uint64_t last = 0;
    for (const Member& member : m_members) {
        first = std::min(first, member.startNs);
        last = std::max(last, member.endNs);
        threadNs.push_back(member.endNs - member.startNs);
    }
    return m_members.empty() ? 0 : last - first;
}

void ScanTeam::InFirstThread(const std::function<void(const ScanBlocks&, ScanServices&)>& job)
{
    m_job = &job;
    Command(Task::First);
    m_job = nullptr;
}

// The scan's own thread never spins: while the copies run it sleeps, leaving the processors
// to the threads that measure.
void ScanTeam::Command(Task task)
{
    m_task = task;
    m_barrier.WaitWithoutSpinning();  // handed out
    if (task != Task::Stop)
        m_barrier.WaitWithoutSpinning();  // done
}

void ScanTeam::Work(int index)
{
    Member& me = m_members[index];
    ScanServices& services = *m_services[index];
    me.pinned = !m_pin || m_pin(index);
    ScanBlocks blocks(services, m_blockBytes);
    me.held = blocks.Held();
    if (me.held)
        blocks.Touch();
    m_barrier.Wait();  // ready
    for (;;) {
        m_barrier.Wait();  // the task is handed out
        const Task task = m_task;
        if (task == Task::Stop)
            break;
        if (task == Task::Copy && me.held) {
            const uint64_t start = services.ReadNs();
            PingPongCopy(blocks.First(), blocks.Second(), m_bytes, m_repeats);
            const uint64_t end = services.ReadNs();
            me.startNs = start;
            me.endNs = end;
        } else if (task == Task::First && index == 0 && me.held) {
            (*m_job)(blocks, services);
        }
        m_barrier.Wait();  // done
    }
    m_barrier.Leave();
}
