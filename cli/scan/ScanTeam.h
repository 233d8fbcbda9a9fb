// The threads of a scan that copies in several threads at once: each maps and touches blocks
// of its own and copies when the scan says so, all threads starting together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "cli/scan/ScanBlocks.h"
#include "cli/scan/ScanServices.h"
#include "cli/scan/ScanWorkers.h"
#include "cli/threads/ProcessorAffinity.h"
#include "cli/threads/ThreadBarrier.h"

class ScanTeam final : public ScanWorkers
{
public:
    // One thread per element of 'services', each pinned by 'pin' (when set) and holding two
    // blocks of 'blockBytes' from its own services, touched. Returns once every thread holds
    // its blocks or has found that it cannot.
    ScanTeam(const std::vector<ScanServices*>& services, size_t blockBytes,
             const ThreadPinning& pin);
    // Ends the threads; their blocks are given back.
    ~ScanTeam() override;
    ScanTeam(const ScanTeam&) = delete;
    ScanTeam& operator=(const ScanTeam&) = delete;

    // ScanWorkers. Each copy starts in every thread right after the barrier that hands it
    // out, before the thread's first clock reading.
    bool Held() const override;
    uint64_t Copy(uint32_t bytes, uint32_t repeats, std::vector<uint64_t>& threadNs) override;
    void InFirstThread(const std::function<void(const ScanBlocks&, ScanServices&)>& job) override;
    std::vector<int> Unpinned() const override;

private:
    enum class Task { None, Copy, First, Stop };

    // The threads write their own readings; the padding keeps one thread's readings off the
    // cache line of the next one's. (Not alignas: over-aligned allocation would import
    // functions that Windows XP's C library may lack.)
    struct Member
    {
        bool started = false;
        bool held = false;
        bool pinned = true;
        uint64_t startNs = 0;
        uint64_t endNs = 0;
        char apart[64] = {};
    };

    void Work(int index);
    void Command(Task task);  // one round: every thread does 'task', the call returns after

    std::vector<ScanServices*> m_services;
    size_t m_blockBytes;
    ThreadPinning m_pin;
    ThreadBarrier m_barrier;  // the threads and the scan's own
    std::vector<Member> m_members;
    std::vector<std::thread> m_threads;

    // The task of the current round, set by the scan between rounds.
    Task m_task = Task::None;
    uint32_t m_bytes = 0;
    uint32_t m_repeats = 0;
    const std::function<void(const ScanBlocks&, ScanServices&)>* m_job = nullptr;
};
