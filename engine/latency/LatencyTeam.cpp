// A team pinned member by member to the processors it was given.
#include "engine/latency/LatencyTeam.h"

#include "engine/machine/Pinning.h"

std::vector<int> AllowedProcessorsOf(const LatencyThreads& threads)
{
    return threads.allowed.empty() ? AllowedProcessors() : threads.allowed;
}

LatencyTeam::LatencyTeam(const std::vector<int>& processors, const LatencyThreads& threads)
    : m_processors(processors), m_pinTo(threads.pinTo ? threads.pinTo : ThreadPinning(PinThisThreadTo))
{
    for (size_t i = 0; i < processors.size(); ++i) {
        if (i < threads.services.size() && threads.services[i]) {
            m_services.push_back(threads.services[i]);
        } else {
            m_system.emplace_back(new SystemServices);
            m_services.push_back(m_system.back().get());
        }
    }
    // The team numbers its members; each asks for the processor of its number.
    m_team.reset(new ThreadTeam(m_services, [this](int member) {
        return m_pinTo(m_processors[static_cast<size_t>(member)]);
    }));
}
