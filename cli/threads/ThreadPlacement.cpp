// The placement on this machine.
#include "cli/threads/ThreadPlacement.h"

#include "engine/machine/ThisMachineTopology.h"
#include "report/ReportFields.h"

// Applies the placement rules to the topology of the machine the program runs on, and puts the
// outcome into words for reports. The list from PlaceThreadsHere has thread i's processor at index
// i, the order that PinningTo looks up and the text functions print.
std::string PlacementRefusalHere(const Placement& placement, int threads)
{
    return PlacementRefusal(placement, ThisMachineTopology(), threads);
}

std::vector<int> PlaceThreadsHere(const Placement& placement, int threads)
{
    // Only the in-order policy is exempt: a single thread with another policy still gets a
    // processor.
    if (threads <= 1 && placement.policy == Placement::Policy::InOrder)
        return {};
    return PlaceThreads(placement, ThisMachineTopology(), threads);
}

ThreadPinning PinningTo(const std::vector<int>& processors)
{
    // The list is captured by value, so the returned function stays usable after the caller's
    // vector is gone.
    return [processors](int index) {
        // The range check comes first, so an index outside the list gives false with no pinning
        // tried.
        return index >= 0 && index < static_cast<int>(processors.size()) &&
               PinThisThreadTo(processors[static_cast<size_t>(index)]);
    };
}

std::string PlacementName(const Placement& placement)
{
    return placement.policy == Placement::Policy::List ? ThreadProcessorsText(placement.processors)
                                                       : PlacementPolicyName(placement.policy);
}

std::string ThreadProcessorsText(const std::vector<int>& processors)
{
    std::string text;
    // The comma goes before every number but the first, so an empty list gives an empty text.
    for (int processor : processors)
        text += (text.empty() ? "" : ",") + std::to_string(processor);
    return text;
}

ReportValue PlacementValue(const Placement& placement, const std::vector<int>& processors)
{
    ReportValue list = ReportValue::Array();
    for (int processor : processors)
        list.Add(ReportValue::Whole(processor));
    return ReportValue::Object()
        .Add(field::kPolicy, ReportValue::Text(PlacementPolicyName(placement.policy)))
        .Add(field::kProcessors, list);
}

std::string PlacementLine(const Placement& placement, const std::vector<int>& processors)
{
    return std::string("placement: ") + PlacementPolicyName(placement.policy) +
           ", threads on processors " + ThreadProcessorsText(processors) + "\n";
}
