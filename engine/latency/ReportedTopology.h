// What the system reports two processors share, and the measured latency groups beside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/latency/CoreToCoreGroups.h"
#include "engine/machine/MachineTopology.h"

// The closest the two processors are by the system's account.
enum class SharedLevel
{
    Unknown,  // the system does not say
    Core,     // one core's hardware threads
    L2,       // one level-2 cache
    L3,       // one level-3 cache
    Apart,    // none of these
};

// Where processors 'a' and 'b' meet in the machine's model: Unknown where it knows neither
// a's core nor its caches.
SharedLevel SharingInModel(const MachineTopology& topology, int a, int b);
// The one question c2c asks of the topology, put as SharingInModel or, in tests, by hand.
using SharingQuestion = std::function<SharedLevel(int a, int b)>;

// The processors in groups that share 'level' or closer, leader by leader in their order;
// empty when the system says nothing of some pair.
std::vector<std::vector<int>> ReportedGroups(const std::vector<int>& processors, SharedLevel level,
                                             const SharingQuestion& sharing);

// The measured groups beside the reported topology.
struct TopologyBeside
{
    bool known = false;                           // the system said where every pair meets
    std::vector<std::vector<int>> lastLevel;      // its groups by the last-level cache
    std::string agreesAt;                         // "core", "L2", "L3": the reported level the
                                                  // measured groups are; "": none (they disagree)
    std::string sentence;                         // says all of this, for the report
};
TopologyBeside CompareWithReported(const LatencyGroups& measured, const std::vector<int>& processors,
                                   const SharingQuestion& sharing);
