// The threads of a measurement between given processors: a ThreadTeam whose member i runs on
// processors[i], with services of its own, so that tests can drive it with fakes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/threads/ThreadTeam.h"

// What the members measure with and where they run.
struct LatencyThreads
{
    // Pins the calling thread to a processor by the system's number (PinThisThreadTo); a
    // test records the numbers instead.
    ThreadPinning pinTo;
    // The processors this process may run on; empty: AllowedProcessors().
    std::vector<int> allowed;
    // Member i measures with services[i]; members beyond these get SystemServices of their own.
    std::vector<MeasurementServices*> services;
};

// The allowed processors of 'threads'.
std::vector<int> AllowedProcessorsOf(const LatencyThreads& threads);

class LatencyTeam
{
public:
    // Starts one member per processor (two or more: a team of one would run unpinned in the
    // calling thread), each pinned to its own; returns once all are up or refused.
    LatencyTeam(const std::vector<int>& processors, const LatencyThreads& threads);
    LatencyTeam(const LatencyTeam&) = delete;
    LatencyTeam& operator=(const LatencyTeam&) = delete;

    ThreadTeam& Team() { return *m_team; }
    // Member 'member's own services, for use outside the team's jobs.
    MeasurementServices& Services(int member) { return *m_services[static_cast<size_t>(member)]; }
    // "N threads could not be started: <reason>", or "" when every member runs.
    std::string StartFailure() const { return m_team->StartFailure(); }
    bool AllPinned() const { return m_team->Unpinned().empty(); }

private:
    std::vector<std::unique_ptr<SystemServices>> m_system;
    std::vector<MeasurementServices*> m_services;
    std::vector<int> m_processors;
    ThreadPinning m_pinTo;
    std::unique_ptr<ThreadTeam> m_team;
};
