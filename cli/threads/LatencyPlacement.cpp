// Distinct processors in the placement's order.
#include "cli/threads/LatencyPlacement.h"

#include <algorithm>

#include "engine/machine/TopologyQuestions.h"

// Turns a placement into a list of processors without repeats. C2cProcessors settles which option
// names the processors and how many are wanted, then PlaceDistinct asks the placement for that
// many and checks what comes back. Both return an empty text for success and hand the list over in
// 'processors'.
std::string PlaceDistinct(const Placement& placement, const MachineTopology& topology, int threads,
                          std::vector<int>& processors)
{
    processors.clear();
    const std::string refusal = PlacementRefusal(placement, topology, threads);
    if (!refusal.empty())
        return refusal;
    processors = PlaceThreads(placement, topology, threads);
    std::vector<int> sorted = processors;
    std::sort(sorted.begin(), sorted.end());
    // Sorting a copy brings repeats side by side while 'processors' keeps the thread order: 0,2,0
    // sorts to 0,0,2 and is refused.
    if (static_cast<int>(processors.size()) < threads ||
        std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        processors.clear();
        return "--placement: " + std::to_string(threads) + " threads need a processor each; this " +
               "machine allows " + std::to_string(AllowedProcessorCount(topology));
    }
    return "";
}

std::string C2cProcessors(const std::vector<int>& listed, const Placement& placement,
                          const MachineTopology& topology, std::vector<int>& processors)
{
    // Copied before the policy is looked at, so without a placement the listed processors, or
    // none, go back as they came.
    processors = listed;
    if (placement.policy == Placement::Policy::InOrder)
        return "";
    if (!listed.empty())
        return "c2c: --processors and --placement both name the processors: give one of them";
    // A list asks for as many threads as it has entries, so a processor named twice in it is
    // refused by PlaceDistinct.
    const int count = placement.policy == Placement::Policy::List ? static_cast<int>(placement.processors.size())
                                                                   : AllowedProcessorCount(topology);
    return PlaceDistinct(placement, topology, count, processors);
}
